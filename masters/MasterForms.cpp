#include "masters/MasterForms.h"

#include "common/widgets/FormRegistry.h"

void RegisterMasterForms()
{
}
