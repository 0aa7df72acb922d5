#pragma once
// The two radio groups "Interpolation along the X axis" and "... Y axis" (Linear or
// Logarithmic) of the common frequency set and the change of frequency set.
#include "ops/resample_walk.h"

#include <QWidget>

class QRadioButton;

class CInterpolationAxesGroup : public QWidget {
    Q_OBJECT
public:
    explicit CInterpolationAxesGroup(QWidget* pParent = nullptr);

    void showAxes(const ResampleAxes& axes);
    ResampleAxes axes() const;

    QRadioButton* logXButton() const { return pLogX; }
    QRadioButton* logYButton() const { return pLogY; }

private:
    QRadioButton* pLinearX = nullptr;
    QRadioButton* pLogX = nullptr;
    QRadioButton* pLinearY = nullptr;
    QRadioButton* pLogY = nullptr;
};
