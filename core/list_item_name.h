#pragma once
// The name a pane takes from a double-click on an item of its list child: item texts have the
// form "name (N)", and the main frame keeps the name of the last item picked. The list itself
// is never filled, so the frame's name stays empty in practice; the rule is kept so that a
// list that is filled one day behaves as it always did.
#include <QString>

#include <optional>

// The name of an item text "name (N)": the text before its first "(", blanks before the "("
// included, when the text between that "(" and the next ")" (to the end without one) reads as
// an integer of 1 or more (a text without that ")" names nothing), as the C library's "%d" reads it (leading blanks skipped, reading
// stops at the first character that is not part of the number). Nullopt otherwise.
std::optional<QString> listItemPickedName(const QString& strItemText);

// The double-click on a pane's list: with a selected item (nullopt: no selection) whose text
// names an item, that name replaces strPickedName. True when it did.
bool takePickedItemName(const std::optional<QString>& selectedItemText, QString& strPickedName);
