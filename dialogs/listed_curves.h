#pragma once
// The curves picked in a dialog's curve list: the listed curves at the selected rows, in list
// order.
#include "core/curve_ref.h"
#include "ui/curve_style_list_box.h"

#include <vector>

inline std::vector<CurveRef> pickedListedCurves(const CCurveStyleListBox& list, const std::vector<CurveRef>& vecListed)
{
    std::vector<CurveRef> vecPicked;
    for (int i = 0; i < list.count() && i < static_cast<int>(vecListed.size()); ++i)
        if (list.item(i)->isSelected())
            vecPicked.push_back(vecListed[static_cast<std::size_t>(i)]);
    return vecPicked;
}
