#pragma once
// Remembered axis scales of the plots of acceleration, velocity and displacement, separately
// for response-spectrum plots and time-history plots. The plot view stores the scale of the
// quantity it leaves and restores the one of the quantity it enters; the store belongs to the
// open project, which saves it in a binary block and in an XML element.
#include <QIODevice>

#include <array>

#include <pugixml.hpp>

// The scale of one axis. Unset: minimum = maximum = FLT_MAX, linear.
struct AxisMinMax {
    float minimum;
    float maximum;
    bool isLog = false;

    AxisMinMax();
    AxisMinMax(float fMinimum, float fMaximum, bool bLog);

    // The range is wider than FLT_EPSILON (difference taken in float) and not reversed.
    [[nodiscard]] bool isValid() const;
    void setUnset();

    friend bool operator==(const AxisMinMax&, const AxisMinMax&) = default;
};

// The scales of one plot: abscissa and ordinate.
struct AxisMinMaxPair {
    AxisMinMax axisX;
    AxisMinMax axisY;

    [[nodiscard]] bool isValid() const { return axisX.isValid() && axisY.isValid(); }

    friend bool operator==(const AxisMinMaxPair&, const AxisMinMaxPair&) = default;
};

class CAVDScaleService {
public:
    // Size of the binary block: six pairs of two axes of 10 bytes.
    static constexpr int kBinaryBlockSize = 120;
    // Project files of this version and later carry the binary block.
    static constexpr int kFirstVersionWithBlock = 23;

    virtual ~CAVDScaleService() = default;

    // The single store of the process, created on first use.
    static CAVDScaleService& instance();

    // nQuantity 0 acceleration, 1 velocity, 2 displacement; nPlotKind 0 spectrum plot,
    // 1 time-history plot. Outside those: an unset pair, and setRange does nothing.
    [[nodiscard]] AxisMinMaxPair range(int nQuantity, int nPlotKind) const;
    void setRange(const AxisMinMaxPair& pair, int nQuantity, int nPlotKind);
    void reset();

    // Binary block: for each slot the abscissa, then the ordinate, each as minimum and maximum
    // (IEEE single, little-endian), a log byte and a valid byte (255 or 0). Files of version 22
    // or lower have no block: every pair becomes unset and nothing is read. A file that ends
    // inside the block leaves the axes whose valid byte is missing unset. Both always succeed.
    // Both readers, binary and XML, leave unset an axis with a bound that is no finite number.
    bool read(QIODevice& file, int nFileVersion);
    bool write(QIODevice& file) const;

    // The element "AVD_scale_servive" (spelled so in every project written) under the project
    // element. readXml returns false when the element, its first slot or a slot's "axis_x" is
    // missing; a later slot that is missing keeps its pair.
    bool readXml(const pugi::xml_node& project);
    bool writeXml(pugi::xml_node& project) const;

private:
    static constexpr int kSlotCount = 6;
    static int slotOf(int nQuantity, int nPlotKind);

    std::array<AxisMinMaxPair, kSlotCount> pairs{};
};
