#include "io/import_context.h"

#include "core/string_resources.h"
#include "io/import_questions.h"
#include "io/spectrum_import_strings.h"

void showSevereReadError(ImportContext& context)
{
    context.questions.showMessage(loadString(kStrSevereReadError), loadString(kStrCaptionError),
                                  UserQuestions::Icon::Error);
}
