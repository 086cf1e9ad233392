// The face the windows are laid out for is the one the application uses, found among the
// installed fonts as it is (not another face standing in for it), whatever the system's default.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>

#include "SoporteTest.h"

TEST(LetraDelPrograma, LaAplicacionMideConLaLetraDelPrograma)
{
    AseguraAplicacion();
    const QFontInfo letra(QApplication::font());
    EXPECT_EQ(letra.family(), "Liberation Sans");
    EXPECT_FALSE(letra.fixedPitch());
    EXPECT_EQ(letra.pointSize(), 8);
}
