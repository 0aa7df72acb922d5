/*
 * Checks that a CColorEdit shows its crColor at four sampled points, both far corners included,
 * even after text is set, so the text never shows.
 */
#include "ui/color_edit.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

TEST(ColorEdit, PaintsItsWholeAreaInItsColourAndHidesTypedText)
{
    CColorEdit edit;
    edit.resize(40, 20);
    edit.crColor = makeRgb(200, 30, 60);
    edit.setText(QStringLiteral("typed text"));

    const QImage image = edit.grab().toImage();
    ASSERT_FALSE(image.isNull());
    const QColor expected(200, 30, 60);
    for (const QPoint point : {QPoint(0, 0), QPoint(20, 10), QPoint(39, 19), QPoint(5, 15)})
        EXPECT_EQ(image.pixelColor(point), expected) << point.x() << "," << point.y();
}

} // namespace
