#pragma once
// Which axis limits and tick steps of a page's four plot axes are computed from the data and
// which are fixed by the user, with the fixed values. The document holds the current page's,
// every page state its own; both project formats store it (a 144-byte binary block and the
// XML element "axis_params").
#include <QIODevice>

#include <pugixml.hpp>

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

    // Binary block. Below version 18 nothing is read (false); version 18 holds the spectrum
    // axes only (72 bytes, the accelerogram axes keep their values); 19 and later all four.
    // Values the device cannot deliver keep what they held; the caller detects a short file
    // by the device's state.
    bool readBinary(QIODevice& file, int nVersion);
    bool writeBinary(QIODevice& file) const;

    // The element "axis_params", appended as the last child of parent; values as "%.17g"
    // in the "C" locale, so a round trip keeps every finite double exactly.
    bool writeXml(pugi::xml_node& parent) const;
    // Reads the first child "axis_params" of parent; false, with nothing changed, when it is
    // missing, and false when neither abscissa element is there. An ordinate element is read
    // only after an abscissa element was.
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
