// quillet: the report program. See quillet_command.h for its arguments and report_context.h for
// what it keeps between starts. Exit code 0 on success; otherwise a one-line error on stderr and
// 2 for a malformed command line, 1 for a command that failed.
#include "platform/atomic_save.h"
#include "platform/desktop_launcher.h"
#include "platform/quillet/pdf_report.h"
#include "platform/quillet/quillet_command.h"
#include "platform/quillet/report_context.h"
#include "platform/quillet/rtf_report.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

QString writeReport(const CReportContext& context, const QString& strSwitch, const QString& strPath)
{
    if (strPath.isEmpty())
        return QStringLiteral("missing file name of %1").arg(strSwitch);
    ReportSettings settings;
    if (QString strError = readReportSettings(context.variablesPath(), settings); !strError.isEmpty())
        return strError;
    QByteArray bytes;
    const QString strError = strSwitch == QStringLiteral("-cw") ? makeRtfReport(context.entries(), settings, bytes)
                                                                : makePdfReport(context.entries(), settings, bytes);
    if (!strError.isEmpty())
        return strError;
    if (saveFileAtomically(strPath, bytes) != SaveOutcome::Saved)
        return QStringLiteral("cannot write %1").arg(strPath);
    return {};
}

QString run(CReportContext& context, const QuilletCommand& command)
{
    static const QList<std::pair<QString, ReportEntryKind>> kEntries = {
        {QStringLiteral("-i"), ReportEntryKind::Image},   {QStringLiteral("-t"), ReportEntryKind::Caption},
        {QStringLiteral("-tb"), ReportEntryKind::Table},  {QStringLiteral("-tf"), ReportEntryKind::Text},
        {QStringLiteral("-ss"), ReportEntryKind::Space},  {QStringLiteral("-pb"), ReportEntryKind::PageBreak},
    };
    const QString& strSwitch = command.strSwitch;
    for (const auto& [strEntrySwitch, kind] : kEntries)
        if (strSwitch == strEntrySwitch)
            return context.appendEntry(kind, command.strArgument);
    if (strSwitch == QStringLiteral("--reset-context"))
        return context.reset();
    if (strSwitch == QStringLiteral("--exit"))
        return context.remove();
    if (strSwitch == QStringLiteral("-v"))
        return context.setVariablesFile(command.strArgument);
    if (strSwitch == QStringLiteral("-sp")) {
        if (QString strError = writeReport(context, strSwitch, context.previewPath()); !strError.isEmpty())
            return strError;
        // Tests and unattended runs set it, so that no viewer opens.
        if (!qEnvironmentVariableIsEmpty("QUILLET_NO_VIEWER"))
            return {};
        return openWithDesktop(context.previewPath()) ? QString() : QStringLiteral("cannot open the preview");
    }
    return writeReport(context, strSwitch, command.strArgument);
}

// Qt's own warnings (no runtime folder, font fallbacks) would break the promise of a single
// error line on stderr; they do not change the result.
void dropQtMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

int fail(const QString& strError, int nExitCode)
{
    std::fprintf(stderr, "quillet: %s\n", strError.toUtf8().constData());
    return nExitCode;
}

} // namespace

int main(int argc, char* argv[])
{
    // The arguments are read before Qt sees them: Qt would take a caption such as "-reverse" or
    // "-platform" for one of its own options.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QuilletCommandLine commandLine;
    if (QString strError = parseQuilletArguments(arguments, commandLine); !strError.isEmpty())
        return fail(strError, 2);

    qInstallMessageHandler(dropQtMessages);
    // Fonts and painting without a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int nQtArgc = 1;
    QGuiApplication app(nQtArgc, argv);

    CReportContext context(commandLine.strContext);
    if (QString strError = context.lock(); !strError.isEmpty())
        return fail(strError, 1);
    for (const QuilletCommand& command : commandLine.vecCommands)
        if (QString strError = run(context, command); !strError.isEmpty())
            return fail(strError, 1);
    return 0;
}
