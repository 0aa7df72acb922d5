// The document's services: the project name of an opened VM file, plot templates, the report
// of links that could not be converted and the files waiting to be deleted.
#include "core/tremor_doc.h"

#include "core/plot_state_provider.h"
#include "core/plot_template.h"
#include "core/plot_template_axes.h"
#include "core/plot_template_list.h"
#include "core/string_resources.h"
#include "core/user_questions.h"

#include <QFileInfo>
#include <QFile>

#include <memory>

namespace {

constexpr unsigned kStrLinkConversionFailed = 61406; // "ERROR: Convertation link: %s - failed.\r\n"

// ".VM", ".vm", ".vM" or ".Vm" at the end become ".trp".
QString withProjectExtension(const QString& strName)
{
    if (!strName.endsWith(QStringLiteral(".vm"), Qt::CaseInsensitive))
        return strName;
    return strName.left(strName.size() - 3) + QStringLiteral(".trp");
}

} // namespace

void CTremorDoc::vmNameToProjectName()
{
    SetTitle(withProjectExtension(GetTitle()));
    const QString strPath = GetPathName();
    if (strPath.endsWith(QStringLiteral(".vm"), Qt::CaseInsensitive))
        SetPathName(withProjectExtension(strPath), false);
}

void CTremorDoc::togglePlotTemplate()
{
    if (spPlotTemplate)
        spPlotTemplate->setEnabled(!spPlotTemplate->isEnabled());
}

bool CTremorDoc::createPlotTemplate(int nQuantity)
{
    if (pQuestions == nullptr)
        return false;
    const std::optional<UserQuestions::PlotTemplateNameChoice> choice = pQuestions->askPlotTemplateName();
    if (!choice)
        return false;
    const int nPlotKind = nDisplayMode != kDisplaySpectra ? 1 : 0;
    auto spTemplate = std::make_shared<CPlotTemplate>(pFirstRecord, nPlotKind, nQuantity, choice->bAddComments);
    if (choice->bAddPageTitles)
        spTemplate->setPageTitles(pageTitles());
    if (choice->bAddAxes && pPlotState != nullptr) {
        const PlotState state = pPlotState->plotState();
        const bool bSpectra = nPlotKind == 0;
        CPlotTemplateAxes axes(bSpectra ? state.nLogXSpectra > 0 : state.nLogXAccel > 0,
                               bSpectra ? state.nLogYSpectra > 0 : state.nLogYAccel > 0);
        const std::vector<float> ranges = axisRanges();
        axes.minX = ranges[0];
        axes.maxX = ranges[1];
        axes.minY = ranges[2];
        axes.maxY = ranges[3];
        const bool bEnglish = state.nAxisTitleLanguage != 0;
        axes.captionX = axisLabel(bEnglish, bSpectra ? kLabelFrequency : kLabelTime);
        const int nOrdinateType = nQuantity == 0 ? kLabelAcceleration
                                  : nQuantity == 1 ? kLabelVelocity
                                                   : kLabelDisplacement;
        axes.captionY = axisLabel(bEnglish, nOrdinateType);
        spTemplate->setAxes(axes);
    }
    // A template of a name already listed is dropped; the list keeps the one it has.
    CPlotTemplateList::instance().addUnique(spTemplate, choice->strName);
    SetModifiedFlag(true);
    return true;
}

void CTremorDoc::reportFailedLinks(const std::vector<QString>& failedLinks)
{
    if (failedLinks.empty())
        return;
    const QString strFormat = loadString(kStrLinkConversionFailed);
    QString strLines;
    for (const QString& strLink : failedLinks)
        strLines += QString(strFormat).replace(QStringLiteral("%s"), strLink);
    flushMessage(strLines);
}

void CTremorDoc::deletePendingFiles()
{
    for (size_t i = filesToDelete.size(); i-- > 0;) {
        const QString& strPath = filesToDelete[i];
        // A file that has gone already needs no further try.
        const QFileInfo info(strPath);
        const bool bGone = !info.exists() && !info.isSymLink();
        if (bGone || QFile::remove(strPath))
            filesToDelete.erase(filesToDelete.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
