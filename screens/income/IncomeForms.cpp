#include "screens/income/IncomeForms.h"

#include "common/widgets/FormRegistry.h"

void RegisterIncomeForms()
{
}
