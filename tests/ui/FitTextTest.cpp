// Fitting texts into the fixed boxes of the twips layouts: one widget, and groups of captions
// that share one size.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include "TextClipping.h"
#include "ui/FitText.h"

namespace {

// The final line break gives a text box an empty last line, which matters for the box whose scroll
// bar appears when needed.
const QString kDescription = QStringLiteral(
    "Documentation tool style - every object is displayed on multiple rows with additional properties such as "
    "Dimensionality, Formula, Relationship, Lookup Table.\r\n");

class FitTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixes the starting size at 9 points, whatever the system default is. Children added
        // later inherit it, so 9 means "not shrunk" throughout these tests.
        QFont font = window.font();
        font.setPointSizeF(9);
        window.setFont(font);
        window.resize(600, 400);
    }

    // Creates a child at a fixed place without a layout, so the box keeps the size the test gave
    // it and only the font can adapt. The window owns the widget and deletes it.
    template <class W>
    W* add(const QString& name, const QRect& box, const QString& text = {})
    {
        auto* w = new W(&window);
        w->setObjectName(name);
        // QPlainTextEdit has no setText(), so the choice must be made at compile time; an ordinary
        // if would not compile for it.
        if constexpr (std::is_same_v<W, QPlainTextEdit>)
            w->setPlainText(text);
        else
            w->setText(text);
        w->setGeometry(box);
        return w;
    }

    // Shown, so the boxes are laid out as on a screen.
    void show()
    {
        window.show();
        QCoreApplication::processEvents();
    }

    QWidget window;
};

TEST_F(FitTextTest, EachKindOfBoxShrinksItsTextUntilNothingIsCutOff)
{
    // The boxes are derived from the measured text, not from fixed pixels, so that they are too
    // small by design whatever font the machine provides.
    const QFontMetrics metrics(window.font());
    const int wide = metrics.horizontalAdvance(QStringLiteral("Copy results into clipboard"));
    QList<QWidget*> tooSmall{
        add<QLabel>("narrowLabel", {0, 0, wide * 3 / 4, metrics.height() + 4}, "Copy results into clipboard"),
        add<QLabel>("lowLabel", {0, 30, 200, metrics.height() - 3}, "Name:"),
        add<QRadioButton>("narrowOption", {0, 60, metrics.horizontalAdvance("Modified") + 10, 25}, "Modified"),
        add<QPushButton>("narrowButton", {0, 90, metrics.horizontalAdvance("Search") - 2, 24}, "Search"),
        add<QPlainTextEdit>("fullBox", {0, 120, 250, 3 * metrics.height()}, kDescription),
        add<QPlainTextEdit>("scrollingBox", {260, 120, 250, 4 * metrics.height()}, kDescription),
    };
    // Without a scroll bar the trailing line break is nothing to see; with one that comes when
    // needed it would make the bar appear.
    static_cast<QPlainTextEdit*>(tooSmall[4])->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // First proves that the text does not fit at 9 points, so that the shrinking is needed, then
    // checks the result from both sides: the size found fits, and the next half point does not.
    for (QWidget* w : tooSmall) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_FALSE(textFitsBox(w));
        fitTextToBox(w);
        EXPECT_LT(w->font().pointSizeF(), 9);
        EXPECT_GE(w->font().pointSizeF(), 6);
        EXPECT_TRUE(textFitsBox(w));
        // The largest size that fits: half a point more would not.
        QFont larger = w->font();
        larger.setPointSizeF(larger.pointSizeF() + 0.5);
        EXPECT_FALSE(textFitsBox(w, larger));
        // A lone widget joins no group.
        EXPECT_FALSE(w->property(kFitTextGroupProperty).isValid());
    }
    auto* roomy = add<QLabel>("roomyLabel", {0, 200, 300, 30}, "Object ID:");
    fitTextToBox(roomy);
    EXPECT_EQ(roomy->font().pointSizeF(), 9);
    show();
    // Direct children only: the viewports and scroll bars inside the text boxes are not boxes of
    // the layout.
    for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_EQ(testsupport::clippedText(w), "");
    // This box kept the default policy, so its text has to fit together with the empty last line,
    // or the bar would show.
    EXPECT_FALSE(static_cast<QPlainTextEdit*>(tooSmall[5])->verticalScrollBar()->isVisible());
}

TEST_F(FitTextTest, ACheckBoxSmallerThanItsIndicatorGrowsAroundItsCentre)
{
    auto* check = add<QCheckBox>("chkCopy", {91, 51, 17, 13});
    const int indicator = check->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, check);
    // With an indicator of 13 pixels or less, nothing would be cut off and the checks below would
    // prove nothing.
    ASSERT_GT(indicator, 13) << "the style's indicator fits the designed box; nothing to show";
    show();
    EXPECT_NE(testsupport::clippedText(check), "");
    EXPECT_FALSE(textFitsBox(check));
    fitTextToBox(check);
    EXPECT_EQ(check->height(), indicator);
    // The box covers rows 51 to 63, so its centre is row 57. An indicator of 17 pixels would give
    // rows 49 to 65, with the same centre; one pixel of tolerance covers even heights.
    EXPECT_NEAR(check->geometry().center().y(), 51 + 6, 1);
    EXPECT_EQ(check->x(), 91);
    EXPECT_TRUE(textFitsBox(check));
    EXPECT_EQ(testsupport::clippedText(check), "");
}

TEST_F(FitTextTest, AGroupTakesTheLargestSizeAtWhichAllItsTextsFit)
{
    const QFontMetrics metrics(window.font());
    auto* all = add<QRadioButton>("OptAll", {0, 0, 80, 25}, "All");
    auto* custom = add<QRadioButton>("OptCustom", {80, 0, metrics.horizontalAdvance("Custom") + 12, 25}, "Custom");
    auto* none = add<QRadioButton>("OptNone", {200, 0, 80, 25}, "None");
    // Custom has a box barely wider than its text, with too little room for the indicator, while
    // the other two have space to spare. Its own fitting size is therefore the one the group must
    // take.
    const double customAlone = fittingPointSize(custom);
    ASSERT_LT(customAlone, 9);
    const double size = fitTextGroup(QStringLiteral("options"), {all, custom, none});
    EXPECT_EQ(size, customAlone);
    for (QWidget* w : {static_cast<QWidget*>(all), static_cast<QWidget*>(custom), static_cast<QWidget*>(none)}) {
        EXPECT_EQ(w->font().pointSizeF(), customAlone) << w->objectName().toStdString();
        EXPECT_EQ(w->property(kFitTextGroupProperty).toString(), QStringLiteral("options"));
    }

    // A group whose texts all fit keeps its size.
    auto* from = add<QLabel>("LblTF", {0, 40, 200, 30}, "Date From:");
    auto* to = add<QLabel>("LblTT", {0, 80, 200, 30}, "Date To:");
    // The return value is the shared size, here the untouched 9 points of the window's font.
    EXPECT_EQ(fitTextGroup(QStringLiteral("date labels"), {from, to}), 9);
    EXPECT_EQ(from->font().pointSizeF(), 9);
    EXPECT_EQ(to->font().pointSizeF(), 9);

    // What a check of a shown window reads.
    const auto groups = fitTextGroups(&window);
    // The names come in alphabetical order, not in the order of fitting: "options" was fitted
    // first but is listed second. Within a group the widgets keep the order in which they were
    // passed.
    EXPECT_EQ(groups.keys(), (QStringList{QStringLiteral("date labels"), QStringLiteral("options")}));
    EXPECT_EQ(groups.value(QStringLiteral("options")), (QList<QWidget*>{all, custom, none}));
    show();
    for (const auto& group : groups) {
        for (QWidget* w : group) {
            EXPECT_TRUE(textFitsBox(w)) << w->objectName().toStdString();
            EXPECT_EQ(testsupport::clippedText(w), "");
        }
    }
}

TEST_F(FitTextTest, TextThatCannotFitStopsAtTheSmallestSize)
{
    auto* label = add<QLabel>("tiny", {0, 0, 10, 30}, "Description:");
    // Ten pixels cannot hold the word at any readable size, so the search ends at its lower limit
    // of 6 points and the text remains too wide.
    EXPECT_EQ(fitTextGroup(QStringLiteral("tiny"), {label}), 6);
    EXPECT_EQ(label->font().pointSizeF(), 6);
    EXPECT_FALSE(textFitsBox(label));
    // Widgets without text, or whose text is not fitted, never hold a group back.
    auto* empty = add<QLabel>("empty", {0, 40, 5, 5});
    auto* frame = new QFrame(&window);
    frame->setGeometry(0, 50, 2, 2);
    // Both boxes are far too small for text, yet the group stays at 9 because neither has a text
    // to measure.
    EXPECT_EQ(fitTextGroup(QStringLiteral("others"), {empty, frame}), 9);
}

} // namespace
