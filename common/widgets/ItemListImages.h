#pragma once

namespace ctl {
class ListView;
}

// The small pictures of the item lists' rows (reports "ID_HYOKA", standard
// lots "ID_MSTH01", masters, folders) and of their sort column's header
// ("ID_ACE", "ID_DEC"), so the home list and the transfer wizards' lists
// show an item and a sort alike.
void SetItemListImages(ctl::ListView& list);
