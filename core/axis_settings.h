#pragma once
// Which axis limits and tick steps of a page's four plot axes are computed from the data and
// which are fixed by the user, with the fixed values. The document holds the current page's,
// every page state its own; both project formats store it (a 144-byte binary block and the
// XML element "axis_params").
#include <QByteArray>
#include <QByteArrayView>

#include <pugixml.hpp>

#include <array>

// One setting: automatic, or fixed at value (in the units the records store).
struct CAxisValue {
    bool isAuto = true;
    double value = 0.0;

    CAxisValue() = default;
    explicit CAxisValue(bool bAuto) : isAuto(bAuto) {}
    CAxisValue(bool bAuto, double dValue) : isAuto(bAuto), value(dValue) {}

    friend bool operator==(const CAxisValue&, const CAxisValue&) = default;
};

// One axis: its two limits and its two tick steps.
struct CAxisRange {
    CAxisValue minimum;
    CAxisValue maximum;
    CAxisValue major; // step between labelled divisions
    CAxisValue minor; // step between intermediate divisions

    CAxisRange() = default;
    explicit CAxisRange(bool bAuto) : minimum(bAuto), maximum(bAuto), major(bAuto), minor(bAuto) {}

    // Both limits fixed at these values; steps unchanged.
    void setFixedRange(float fMin, float fMax);
    void setMinimum(float fValue);
    void setMaximum(float fValue);
    // Both limits automatic with value 0; steps unchanged.
    void setAutoRange();
    // All four automatic with value 0.
    void reset();

    friend bool operator==(const CAxisRange&, const CAxisRange&) = default;
};

class CAxisSettings {
public:
    // Size of the binary block: 16 values of a flag byte and a little-endian double.
    static constexpr int kBinaryBlockSize = 144;

    CAxisSettings() = default;
    CAxisSettings(const CAxisSettings&) = default;
    CAxisSettings& operator=(const CAxisSettings&) = default;
    virtual ~CAxisSettings() = default;

    // The axes of plot kind nKind: 0 spectra, any other value accelerograms.
    CAxisRange abscissa(int nKind) const { return nKind == 0 ? spectrumAbscissa : accelAbscissa; }
    CAxisRange ordinate(int nKind) const { return nKind == 0 ? spectrumOrdinate : accelOrdinate; }
    CAxisRange& abscissaRef(int nKind) { return nKind == 0 ? spectrumAbscissa : accelAbscissa; }
    CAxisRange& ordinateRef(int nKind) { return nKind == 0 ? spectrumOrdinate : accelOrdinate; }

    // In the four operations below nKind 0 selects the spectrum axes, 1 the accelerogram axes,
    // -1 both; any other value changes nothing.
    // Abscissa limits automatic, ordinate limits fixed.
    void setOrdinateRange(float fMin, float fMax, int nKind);
    // Abscissa limits fixed, ordinate limits automatic.
    void setAbscissaRange(float fMin, float fMax, int nKind);
    // All four limits fixed; steps unchanged.
    void setRanges(float fYMin, float fYMax, float fXMin, float fXMax, int nKind);
    void reset(int nKind);

    // The settings of an older project (binary below version 18, or XML without a readable
    // "axis_params"), which described its axes by the document's axis limits and the frame's
    // three automatic-scaling switches. For the spectrum axes (kind 0) and then the
    // accelerogram axes (kind 1), with that kind's limits {abscissa minimum, abscissa maximum,
    // ordinate minimum, ordinate maximum}: automatic scaling resets the kind, otherwise both
    // ranges are fixed; then "X only" fixes the ordinate range with an automatic abscissa, and
    // "Y only" fixes the abscissa range with an automatic ordinate.
    void convertFromOldScaling(const std::array<float, 4>& spectrumLimits, const std::array<float, 4>& accelLimits,
                               bool bAutoScale, bool bAutoScaleOnlyX, bool bAutoScaleOnlyY);

    // Binary block, in bytes, of a project file of nVersion: none below version 18, the two
    // spectrum axes (72 bytes) in version 18, all four axes from version 19. The project
    // readers take that many bytes from the file (io/axis_settings_block.h) and hand them here.
    static int binaryBlockSize(int nVersion);
    // Reads the block of a file of nVersion from bytes. Below version 18 nothing is read
    // (false); in version 18 the accelerogram axes keep what they held. False, with nothing
    // changed, when bytes holds fewer than binaryBlockSize(nVersion) bytes. The flag byte is
    // kept as "automatic" for any value but 0. A value that is no finite number reads
    // automatic with value 0, as in a block that does not hold it.
    bool readBinary(QByteArrayView bytes, int nVersion);
    // The block of the current version: all 144 bytes.
    QByteArray binaryBlock() const;

    // The element "axis_params", appended as the last child of parent; values as "%.17g"
    // in the "C" locale, so a round trip keeps every finite double exactly.
    bool writeXml(pugi::xml_node parent) const;
    // Reads the first child "axis_params" of parent; false, with nothing changed, when it is
    // missing, and false when neither abscissa element is there. An ordinate element is read
    // only after an abscissa element was. A value that is no finite number is passed over as a
    // missing one.
    bool readXml(const pugi::xml_node& parent);

    friend bool operator==(const CAxisSettings&, const CAxisSettings&) = default;

    CAxisRange spectrumAbscissa;
    CAxisRange spectrumOrdinate;
    CAxisRange accelAbscissa;
    CAxisRange accelOrdinate;

private:
    template <class Operation>
    void forKinds(int nKind, Operation operation);
};
