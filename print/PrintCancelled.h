#pragma once

// Thrown at a page start when the run's progress callback asks to stop; the
// entry catches it and returns no document.
class PrintCancelled {};
