#pragma once
// "Generate spectrum compatible accelerogram" (Spectrum menu and the context menu of the project
// tree's spectrum items): the frame's handler, the one generation window of the program, and the
// frame as the listener of that window's session: it closes the window when asked and turns the
// results the user saves into records of the project.
//
// Everything that needs a window comes through GenerateDialogs, so the logic runs without one.
#include "core/tree_item_ref.h"
#include "generation/generation_library.h"
#include "generation/generation_listener.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CGenerationSession;
class CRecord;
class CTremorDoc;
class FrameHost;

// The answers of the question "Save results...": what to keep and where.
struct GenerationSaveChoices {
    bool bNewPage = false;
    QString strPageName;
    bool bAcceleration = true;
    bool bVelocity = false;
    bool bDisplacement = false;
    bool bCalculatedSpectra = false;
    bool bTargetSpectra = false;

    // The time histories checked among acceleration, velocity and displacement.
    [[nodiscard]] int historyCount() const;
    // Save is offered only when a time history or the calculated spectrum is kept: the target
    // alone is no result of the generation.
    [[nodiscard]] bool keepsResults() const { return historyCount() > 0 || bCalculatedSpectra; }
};

// "TH from %s" with the target curve's name: the title proposed for a page of the results.
[[nodiscard]] QString generationPageName(const QString& strCurveName);

class GenerateDialogs {
public:
    virtual ~GenerateDialogs() = default;

    // A message box of the frame.
    virtual void showMessage(const QString& strText) = 0;
    // The question "Save results..." for the results of the target curve strCurveName (its page
    // name proposed from it); the choices on Save, none otherwise.
    virtual std::optional<GenerationSaveChoices> askSaveChoices(const QString& strCurveName) = 0;

    // The generation window; there is at most one.
    // True while a window exists that the user has not closed (Esc and its close box hide it).
    [[nodiscard]] virtual bool isWindowOpen() const = 0;
    [[nodiscard]] virtual bool isWindowForSpectrum(const CRecord& record, int nCurve) const = 0;
    // Restores the window when it is minimised and shows it.
    virtual void showWindow() = 0;
    // A new window that owns the session and reports to host, shown.
    virtual void openWindow(std::unique_ptr<CGenerationSession> pSession, GenerationListener& host) = 0;
    // Cancels the window (its pages destroyed, the session cleared) and destroys it with its
    // session; nothing without a window.
    virtual void destroyWindow() = 0;
};

// What the command reads of the project tree and the page commands.
struct GenerateCommandSources {
    // The tree's selected items: each top-level item when selected, then its selected children.
    std::function<TreeItemList()> selectedItems;
    // A new empty page with this title becomes current (the page commands' addPage).
    std::function<void(const QString& strTitle)> addPage;
    // The tree takes back the expansion, selection and scroll it keeps for the current page.
    std::function<void()> restoreTreeState;
};

class CGenerateCommands final : public GenerationListener {
public:
    // The prefix of every record made from generation results.
    static constexpr const char* kResultPrefix = "Accsyn";

    // Everything passed must outlive this object.
    CGenerateCommands(FrameHost& frame, CTremorDoc& doc, GenerateDialogs& dialogs, GenerateCommandSources sources,
                      GenerationLibrary& library = accsynLibrary());
    ~CGenerateCommands() override;
    CGenerateCommands(const CGenerateCommands&) = delete;
    CGenerateCommands& operator=(const CGenerateCommands&) = delete;

    // Spectra are plotted, the page holds a record and the tree has a selected item.
    [[nodiscard]] bool generateEnabled() const;
    // The command: a generation window for the first selected spectrum curve.
    void generate();

    // GenerationListener. The frame has nothing to show of the progress.
    void onGenerationProgress(int, int) override {}
    void onSaveGenerationResults(const CGeneratedSpectrum& spectrum, const CGeneratedTimeHistory& history,
                                 std::uint64_t nRecordId, int nCurve) override;
    void onCloseGeneration() override;

private:
    // False when the command ends here.
    bool generateFor(const CRecord& record, int nCurve);
    // The target curve of the results: the record with that id on any page, or, once it is gone,
    // the copy of the curve taken when the window opened. Null when neither has the curve.
    const CRecord* targetRecord(std::uint64_t nRecordId, int& nCurve) const;
    void addTargetCopy(const CRecord& target, int nCurve);

    FrameHost& frame;
    CTremorDoc& doc;
    GenerateDialogs& dialogs;
    GenerateCommandSources sources;
    GenerationLibrary& library;
    // The target curve as it was when the window opened, a record of that one curve, and the id
    // and curve index it was taken from.
    std::unique_ptr<CRecord> pTargetCopy;
    std::uint64_t nTargetRecordId = 0;
    int nTargetCurve = -1;
};

// Registers cmd::kGenerateAccelerogram with its state rule on the frame's owner. The caller keeps
// the result as long as the frame's commands and calls its onCloseGeneration when the frame closes.
[[nodiscard]] std::unique_ptr<CGenerateCommands> registerGenerateCommands(FrameHost& frame, CTremorDoc& doc,
                                                                          GenerateDialogs& dialogs,
                                                                          GenerateCommandSources sources,
                                                                          GenerationLibrary& library = accsynLibrary());
