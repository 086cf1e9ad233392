#pragma once
// What a list's header shows of its order, against the order its rows stand in.
#include <gtest/gtest.h>

class QTreeWidget;

// The list's header shows a sort arrow and the rows stand in its order (the texts of the arrow's
// column, compared as the list compares them); the failure names the list and its texts.
::testing::AssertionResult FilasSiguenLaFlecha(QTreeWidget* lista);
// The list's header shows no sort arrow.
::testing::AssertionResult SinFlecha(QTreeWidget* lista);
