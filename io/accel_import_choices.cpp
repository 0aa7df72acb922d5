/*
 * Returns one process-wide instance, built on the first call.
 */
#include "io/accel_import_choices.h"

CAccelImportChoices& CAccelImportChoices::instance()
{
    static CAccelImportChoices choices;
    return choices;
}
