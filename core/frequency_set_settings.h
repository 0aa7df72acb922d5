#pragma once
// The remembered inputs of the Change frequency set dialog: it restores them when it opens
// and writes them back on Create. What the two choices and the number mean is the dialog's.
class CFrequencySetSettings {
public:
    int nFirstListChoice = 0;
    int nSecondListChoice = 0;
    float fValue = 0.0f;
    // 1 linear interpolation along the axis, 0 logarithmic.
    int bLinearX = 1;
    int bLinearY = 1;
};
