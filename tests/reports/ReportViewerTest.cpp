// The report viewer windows, on the materials list: what each showing reads, the
// viewer's commands, and what happens when the engine fails.
#include "reports/CRViewer.h"
#include "reports/CrMaterials.h"
#include "reports/frmCrMaterials.h"

#include "support/app/WindowTest.h"
#include "support/db/TestDataFile.h"
#include "support/ui/UiTest.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>

namespace {

void addMaterial(int id, const QString& desc, const QString& unit, double rate, const QString& category)
{
    TestData::insert("Materials",
                     {{"MaterialID", id}, {"Desc", desc}, {"Unit", unit}, {"Rate", rate}, {"Category", category}});
}

std::vector<QString> all(const report::RenderedReport& r, const QString& role)
{
    std::vector<QString> out;
    for (auto& p : r.pages)
        for (auto& t : p.textsOf(role)) out.push_back(t);
    return out;
}

class ReportViewer : public WindowTest {
protected:

    // Shows the materials list modally; `look` runs while it is open.
    void showMaterials(const std::function<void(frmCrMaterials&)>& look)
    {
        bool ran = false;
        runtime.onModal<frmCrMaterials>([&](frmCrMaterials& f) {
            ran = true;
            look(f);
        });
        ui::form<frmCrMaterials>().showModal();
        EXPECT_TRUE(ran);
    }
};

// A member with the other settings a member table can give.
class frmTestList : public ReportViewerForm {
public:
    frmTestList()
        : ReportViewerForm("frmTestList", {.caption = "Test List",
                                           .fixedBorder = true,
                                           .groupTree = false,
                                           .selectionDialog = false,
                                           .exportEnabled = false,
                                           .refresh = true})
    {
    }
    static inline QString selection; // read at each showing, as a member reads its opener

protected:
    std::unique_ptr<report::Report> createReport() override { return std::make_unique<CrMaterials>(); }
    void applySettings(report::Report& r) override
    {
        if (!selection.isNull()) r.setSelectionFormula(selection);
        r.setText("title", "TEST LIST");
    }
};

// A member whose layout divides by a rate that may be 0.
class frmTestPerUnit : public ReportViewerForm {
public:
    frmTestPerUnit() : ReportViewerForm("frmTestPerUnit", {.caption = "Per Unit"}) {}

protected:
    std::unique_ptr<report::Report> createReport() override
    {
        report::ReportDefinition d = CrMaterials::layout();
        d.formula("PerRupee", "1 / {Materials.Rate}");
        d.findSection("Section4")->field("perRupee", QRectF(9000, 20, 1000, 230), "{@PerRupee}", {},
                                         report::Align::Right, "0.000");
        return std::make_unique<report::Report>(d);
    }
};

} // namespace

TEST_F(ReportViewer, EmptyTableOpensWithoutDetailLines)
{
    showMaterials([&](frmCrMaterials& f) {
        EXPECT_EQ(f.Caption(), "Materials");
        EXPECT_EQ(f.WindowState(), ui::vbMaximized);
        EXPECT_EQ(f.CRViewer1.ZoomLevel(), 100);
        ASSERT_NE(f.CRViewer1.rendered(), nullptr);
        const auto& pages = *f.CRViewer1.rendered();
        EXPECT_EQ(pages.pageCount(), 1);
        EXPECT_EQ(pages.recordCount, 0);
        EXPECT_TRUE(all(pages, "desc").empty());
        EXPECT_EQ(all(pages, "title"), std::vector<QString>{"LIST OF MATERIALS"});
        EXPECT_EQ(all(pages, "count"), std::vector<QString>{"0"});
        EXPECT_EQ(f.CRViewer1.CurrentPageNumber(), 1);
    });
    EXPECT_TRUE(runtime.messages().empty());
}

TEST_F(ReportViewer, ListsEveryMaterialWithItsColumns)
{
    addMaterial(12, "SAND", "Cum", 1450, "AGGREGATES");
    addMaterial(7, "CEMENT OPC 53 GRADE", "Bag", 350.5, "BINDERS");
    addMaterial(3, "BRICKS", "Nos", 8, "");
    TestData::insert("Materials", {{"MaterialID", 2}, {"Desc", "STONE"}, {"Unit", "Cum"}, {"Rate", 900.0}});
    showMaterials([&](frmCrMaterials& f) {
        const auto& pages = *f.CRViewer1.rendered();
        const auto& p = pages.pages[0];
        // by category, the materials without one first (an empty category and none at
        // all are one group), then by ID
        EXPECT_EQ(p.textsOf("materialID"), (std::vector<QString>{"2", "3", "12", "7"}));
        EXPECT_EQ(p.textsOf("desc"), (std::vector<QString>{"STONE", "BRICKS", "SAND", "CEMENT OPC 53 GRADE"}));
        EXPECT_EQ(p.textsOf("unit"), (std::vector<QString>{"Cum", "Nos", "Cum", "Bag"}));
        EXPECT_EQ(p.textsOf("rate"), (std::vector<QString>{"900.00", "8.00", "1,450.00", "350.50"}));
        EXPECT_EQ(p.textsOf("category"), (std::vector<QString>{"(No category)", "AGGREGATES", "BINDERS"}));
        EXPECT_EQ(p.textsOf("count"), std::vector<QString>{"4"});
        EXPECT_EQ(p.textsOf("pageNo"), std::vector<QString>{"Page 1 of 1"});
        // the group tree beside the pages
        ASSERT_EQ(f.CRViewer1.groupTree().size(), 3u);
        EXPECT_EQ(f.CRViewer1.groupTree()[0].caption, "(No category)");
        EXPECT_EQ(f.CRViewer1.groupTree()[2].caption, "BINDERS");
        // print and export each show their own picture
        QImage printPicture, exportPicture;
        for (QAction* a : f.findChildren<QAction*>()) {
            if (a->text() == "Print") printPicture = a->icon().pixmap(16, 16).toImage();
            if (a->text() == "Export") exportPicture = a->icon().pixmap(16, 16).toImage();
        }
        ASSERT_FALSE(printPicture.isNull());
        ASSERT_FALSE(exportPicture.isNull());
        EXPECT_NE(printPicture, exportPicture);
        EXPECT_TRUE(f.CRViewer1.groupTreeVisible());
        EXPECT_TRUE(f.CRViewer1.selectionDialogEnabled());
        EXPECT_TRUE(f.CRViewer1.exportEnabled());
        EXPECT_FALSE(f.CRViewer1.refreshEnabled());
    });
}

TEST_F(ReportViewer, EachShowingReadsTheCurrentRows)
{
    addMaterial(1, "CEMENT", "Bag", 350, "BINDERS");
    showMaterials([&](frmCrMaterials& f) {
        EXPECT_EQ(all(*f.CRViewer1.rendered(), "desc"), std::vector<QString>{"CEMENT"});
    });
    report::Report* first = ui::existing<frmCrMaterials>()->reportObject();

    addMaterial(2, "LIME", "Kg", 12, "BINDERS");
    TestData::insert("Materials", {{"MaterialID", 3}, {"Desc", "STEEL"}, {"Unit", "Kg"}, {"Rate", 60.0}});
    gConn.execute("UPDATE [Materials] SET [Rate] = 360 WHERE [MaterialID] = 1");
    showMaterials([&](frmCrMaterials& f) {
        const auto& pages = *f.CRViewer1.rendered();
        EXPECT_EQ(all(pages, "desc"), (std::vector<QString>{"STEEL", "CEMENT", "LIME"}));
        EXPECT_EQ(all(pages, "rate"), (std::vector<QString>{"60.00", "360.00", "12.00"}));
    });
    // the report object stays with the window for the run
    EXPECT_EQ(ui::existing<frmCrMaterials>()->reportObject(), first);
}

// A window closed keeps neither its pages nor the rows its report read, so what they
// took goes back; its report, asked again, reads the rows as they are by then.
TEST_F(ReportViewer, AClosedWindowLetsGoOfItsPagesAndRows)
{
    addMaterial(1, "CEMENT", "Bag", 350, "BINDERS");
    showMaterials([&](frmCrMaterials& f) {
        EXPECT_EQ(f.CRViewer1.PageCount(), 1);
        EXPECT_EQ(all(*f.CRViewer1.rendered(), "desc"), std::vector<QString>{"CEMENT"});
    });
    frmCrMaterials& closed = *ui::existing<frmCrMaterials>();
    EXPECT_FALSE(closed.loaded());
    EXPECT_EQ(closed.CRViewer1.PageCount(), 0);
    EXPECT_EQ(closed.CRViewer1.rendered(), nullptr);
    addMaterial(2, "LIME", "Kg", 12, "BINDERS");
    EXPECT_EQ(all(closed.reportObject()->render(), "desc"), (std::vector<QString>{"CEMENT", "LIME"}));
}

TEST_F(ReportViewer, ReadsTheDataFileOpenedSince)
{
    addMaterial(1, "CEMENT", "Bag", 350, "BINDERS");
    showMaterials([&](frmCrMaterials& f) { EXPECT_EQ(all(*f.CRViewer1.rendered(), "desc").size(), 1u); });

    TestDataFile other(TestDataFile::testFolder() + "/other", "site.kdf");
    addMaterial(40, "GRAVEL", "Cum", 900, "AGGREGATES");
    addMaterial(41, "GRANITE", "Cum", 1100, "AGGREGATES");
    showMaterials([&](frmCrMaterials& f) {
        EXPECT_EQ(all(*f.CRViewer1.rendered(), "desc"), (std::vector<QString>{"GRAVEL", "GRANITE"}));
    });
}

TEST_F(ReportViewer, EngineErrorIsShownAndTheViewerCloses)
{
    gConn.close();
    runtime.expectMessageContaining("No data file is open.");
    runtime.onModal<frmCrMaterials>([](frmCrMaterials&) { ADD_FAILURE() << "the viewer stayed open"; });
    ui::form<frmCrMaterials>().showModal();
    ASSERT_EQ(runtime.messages().size(), 1u);
    EXPECT_EQ(runtime.messages()[0].buttons, ui::vbOKOnly); // the plain box with OK
    EXPECT_FALSE(ui::isLoaded<frmCrMaterials>());
    EXPECT_FALSE(runtime.busy()); // the hourglass is gone

    // with a file open again, the same window shows
    TestDataFile again(TestDataFile::testFolder() + "/again");
    addMaterial(1, "CEMENT", "Bag", 350, "BINDERS");
    showMaterials([&](frmCrMaterials& f) { EXPECT_EQ(all(*f.CRViewer1.rendered(), "desc").size(), 1u); });
}

TEST_F(ReportViewer, DivisionByZeroInTheLayoutClosesTheViewerWithThePlainBox)
{
    addMaterial(1, "CEMENT", "Bag", 350, "BINDERS");
    addMaterial(2, "WATER", "Ltr", 0, "BINDERS");
    runtime.expectMessage("Division by zero.");
    runtime.onModal<frmTestPerUnit>([](frmTestPerUnit&) { ADD_FAILURE() << "the viewer stayed open"; });
    ui::form<frmTestPerUnit>().showModal();
    EXPECT_FALSE(ui::isLoaded<frmTestPerUnit>());
    ASSERT_EQ(runtime.messages().size(), 1u);
    EXPECT_EQ(runtime.messages()[0].buttons, ui::vbOKOnly);

    // without the zero rate the column prints
    gConn.execute("DELETE FROM [Materials] WHERE [MaterialID] = 2");
    runtime.onModal<frmTestPerUnit>([&](frmTestPerUnit& f) {
        EXPECT_EQ(all(*f.CRViewer1.rendered(), "perRupee"), std::vector<QString>{"0.003"});
    });
    ui::form<frmTestPerUnit>().showModal();
}

TEST_F(ReportViewer, ViewerFillsTheWindowOnEveryResize)
{
    showMaterials([&](frmCrMaterials& f) {
        for (auto size : {QSize(800, 600), QSize(1024, 700), QSize(640, 480)}) {
            f.FormBase::setWindowState(ui::vbNormal);
            f.widget()->resize(size);
            f.Form_Resize();
            EXPECT_EQ(f.CRViewer1.Left(), 0);
            EXPECT_EQ(f.CRViewer1.Top(), 0);
            EXPECT_EQ(f.CRViewer1.Width(), f.ScaleWidth());
            EXPECT_EQ(f.CRViewer1.Height(), f.ScaleHeight());
        }
    });
}

TEST_F(ReportViewer, PagesZoomAndSearch)
{
    for (int i = 1; i <= 150; ++i)
        addMaterial(i, QString("MATERIAL %1").arg(i), "Nos", i, QString("CAT%1").arg((i - 1) / 50 + 1));
    showMaterials([&](frmCrMaterials& f) {
        CRViewer& v = f.CRViewer1;
        const int n = v.PageCount();
        ASSERT_GE(n, 3);
        EXPECT_EQ(v.rendered()->pages[n - 1].textsOf("pageNo"), std::vector<QString>{QString("Page %1 of %1").arg(n)});
        v.ShowNextPage();
        EXPECT_EQ(v.CurrentPageNumber(), 2);
        v.ShowLastPage();
        EXPECT_EQ(v.CurrentPageNumber(), n);
        v.ShowNextPage(); // stays on the last
        EXPECT_EQ(v.CurrentPageNumber(), n);
        v.ShowNthPage(2);
        v.ShowPreviousPage();
        EXPECT_EQ(v.CurrentPageNumber(), 1);

        const QImage at100 = v.pageImage();
        v.Zoom(50);
        EXPECT_EQ(v.ZoomLevel(), 50);
        EXPECT_NEAR(v.pageImage().width(), at100.width() / 2.0, 1);
        v.Zoom(100);

        ASSERT_TRUE(v.SearchForText("material 140"));
        EXPECT_EQ(v.CurrentPageNumber(), n);
        const auto hit = *v.searchHit();
        EXPECT_EQ(v.rendered()->pages[hit.page].items[hit.item].text, "MATERIAL 140");
        EXPECT_FALSE(v.SearchForText("PLYWOOD"));

        // the group tree leads to the page a category starts on
        ASSERT_EQ(v.groupTree().size(), 3u);
        v.showGroup(v.groupTree()[2]);
        EXPECT_EQ(v.CurrentPageNumber(), v.groupTree()[2].page + 1);
        EXPECT_GT(v.CurrentPageNumber(), 1);
    });
}

// The tree beside the pages lists the groups in the report's order, once at every
// showing, and a group clicked there shows the page it starts on.
TEST_F(ReportViewer, TheGroupTreeListsTheGroupsAndLeadsToTheirPages)
{
    for (int i = 1; i <= 150; ++i)
        addMaterial(i, QString("MATERIAL %1").arg(i), "Nos", i, QString("CAT%1").arg((i - 1) / 50 + 1));
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        showMaterials([&](frmCrMaterials& f) {
            CRViewer& v = f.CRViewer1;
            const auto trees = f.findChildren<QTreeWidget*>();
            ASSERT_EQ(trees.size(), 1);
            QTreeWidget* tree = trees.front();
            QStringList captions;
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                captions << tree->topLevelItem(i)->text(0);
                EXPECT_EQ(tree->topLevelItem(i)->childCount(), 0);
            }
            EXPECT_EQ(captions, (QStringList{"CAT1", "CAT2", "CAT3"}));
            ASSERT_EQ(v.groupTree().size(), 3u);
            QTreeWidgetItem* third = tree->topLevelItem(2);
            // the window is not on a screen here: the tree says the item was clicked
            emit tree->itemClicked(third, 0);
            EXPECT_EQ(v.CurrentPageNumber(), v.groupTree()[2].page + 1);
            EXPECT_GT(v.CurrentPageNumber(), 1);
        });
    }
}

TEST_F(ReportViewer, ExportWritesThePagesAsPdf)
{
    for (int i = 1; i <= 80; ++i) addMaterial(i, QString("MATERIAL %1").arg(i), "Kg", i * 2.5, "STEEL");
    const QString pdf = TestDataFile::testFolder() + "/materials.pdf";
    // the documents folder of the tests' own home
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(documents.startsWith(QDir::homePath() + "/"));
    ASSERT_TRUE(QDir().mkpath(documents));
    runtime.expectFile(pdf);
    showMaterials([&](frmCrMaterials& f) {
        f.CRViewer1.ExportReport();
        ASSERT_TRUE(QFile::exists(pdf));
        ASSERT_EQ(runtime.fileDialogs().size(), 1u);
        EXPECT_TRUE(runtime.fileDialogs()[0].save);
        EXPECT_EQ(runtime.fileDialogs()[0].defaultExt, "pdf");
        // named after the report's caption, offered in the user's documents, never the
        // program's working folder
        EXPECT_EQ(runtime.fileDialogs()[0].fileName, "Materials.pdf");
        EXPECT_EQ(runtime.fileDialogs()[0].initDir, documents);

        QProcess info;
        info.start("pdfinfo", {pdf});
        ASSERT_TRUE(info.waitForFinished(30000));
        EXPECT_TRUE(QString(info.readAllStandardOutput()).contains(QRegularExpression(
            QString("Pages:\\s+%1\\b").arg(f.CRViewer1.PageCount()))));

        // a cancelled question writes nothing
        runtime.expectFileCancelled();
        f.CRViewer1.ExportReport();
        // the folder exported to is offered next time, the next run of the program included
        ASSERT_EQ(runtime.fileDialogs().size(), 2u);
        EXPECT_EQ(runtime.fileDialogs()[1].initDir, TestDataFile::testFolder());
    });
    QDir(TestDataFile::testFolder()).removeRecursively();
    runtime.expectFileCancelled();
    showMaterials([&](frmCrMaterials& f) { f.CRViewer1.ExportReport(); });
    // a folder since removed: the documents again
    EXPECT_EQ(runtime.fileDialogs().back().initDir, documents);
}

TEST_F(ReportViewer, PrintGoesToThePrinterChosen)
{
    for (int i = 1; i <= 80; ++i) addMaterial(i, QString("MATERIAL %1").arg(i), "Kg", i, "STEEL");
    const QString out = TestDataFile::testFolder() + "/printed.pdf";
    // the print dialog is the runtime's: a cancelled one prints nothing
    runtime.expectPrintCancelled();
    runtime.expectPrint(out, 2, 2);
    showMaterials([&](frmCrMaterials& f) {
        f.CRViewer1.PrintReport();
        EXPECT_FALSE(QFile::exists(out));
        f.CRViewer1.PrintReport();
    });
    EXPECT_EQ(runtime.printDialogs(), (std::vector<int>{2, 2}));
    QProcess text;
    text.start("pdftotext", {out, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = text.readAllStandardOutput();
    EXPECT_TRUE(printed.contains("Page 2 of 2"));
    EXPECT_FALSE(printed.contains("Page 1 of 2"));
}

TEST_F(ReportViewer, SelectionDialogNarrowsTheRows)
{
    addMaterial(1, "CEMENT", "Bag", 350, "BINDERS");
    addMaterial(2, "SAND", "Cum", 1450, "AGGREGATES");
    addMaterial(3, "LIME", "Kg", 12, "BINDERS");
    showMaterials([&](frmCrMaterials& f) {
        runtime.expectInput("{Materials.Category} = 'binders' and {Materials.Rate} > 100");
        f.CRViewer1.SelectionDialog();
        EXPECT_EQ(all(*f.CRViewer1.rendered(), "desc"), std::vector<QString>{"CEMENT"});

        // a formula that does not parse is refused with its reason; the rows stay
        runtime.expectInput("{Materials.Category} = 'binders' and");
        runtime.expectMessageContaining("Formula error at character");
        ui::dispatch(&f, [&] { f.CRViewer1.SelectionDialog(); });
        EXPECT_EQ(all(*f.CRViewer1.rendered(), "desc"), std::vector<QString>{"CEMENT"});
        EXPECT_EQ(f.reportObject()->selectionFormula(), "{Materials.Category} = 'binders' and {Materials.Rate} > 100");
    });
    // the next showing starts again from every material
    showMaterials([&](frmCrMaterials& f) { EXPECT_EQ(all(*f.CRViewer1.rendered(), "desc").size(), 3u); });
}

TEST_F(ReportViewer, MemberSettingsAndRefresh)
{
    addMaterial(1, "CEMENT", "Bag", 350, "BINDERS");
    addMaterial(2, "SAND", "Cum", 1450, "AGGREGATES");
    frmTestList::selection = "{Materials.MaterialID} <> 2";
    runtime.onModal<frmTestList>([&](frmTestList& f) {
        CRViewer& v = f.CRViewer1;
        EXPECT_FALSE(v.groupTreeVisible());
        EXPECT_FALSE(v.selectionDialogEnabled());
        EXPECT_FALSE(v.exportEnabled());
        EXPECT_TRUE(v.refreshEnabled());
        EXPECT_TRUE(f.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
        EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        // the fixed border holds the size the window system maximised it to: dragging
        // to another size leaves the window as it is
        f.show();
        QApplication::processEvents();
        const QSize opened = f.size();
        EXPECT_TRUE(f.frameGeometry().contains(f.screen()->availableGeometry()));
        f.resize(opened - QSize(200, 150));
        EXPECT_EQ(f.size(), opened);
        f.resize(opened + QSize(100, 100));
        EXPECT_EQ(f.size(), opened);
        EXPECT_EQ(all(*v.rendered(), "title"), std::vector<QString>{"TEST LIST"});
        EXPECT_EQ(all(*v.rendered(), "desc"), std::vector<QString>{"CEMENT"});

        addMaterial(3, "LIME", "Kg", 12, "BINDERS");
        v.ShowLastPage();
        v.RefreshReport();
        EXPECT_EQ(all(*v.rendered(), "desc"), (std::vector<QString>{"CEMENT", "LIME"}));
        v.SelectionDialog(); // off: asks nothing
        v.ExportReport();    // off: asks nothing
    });
    ui::form<frmTestList>().showModal();
    EXPECT_TRUE(runtime.fileDialogs().empty());
}

// The materials list of a real size, written to PDF and looked at page by page.
TEST_F(ReportViewer, MaterialsListAsPdfPages)
{
    const char* cats[] = {"AGGREGATES", "BINDERS", "STEEL", ""};
    for (int i = 1; i <= 70; ++i)
        addMaterial(i, i % 9 == 0 ? QString("WWWWW ORDINARY PORTLAND CEMENT 53 GRADE IS 12269 %1").arg(i).left(50)
                                  : QString("MATERIAL NUMBER %1").arg(i),
                    i % 2 ? "Kg" : "Cum", i * 12.75, cats[i % 4]);
    addMaterial(71, "RIVER SAND", "Cum", 1450, "");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("materials.pdf");
    runtime.expectFile(pdf);
    int pageCount = 0; // as the window shows them: a window closed keeps no pages
    showMaterials([&](frmCrMaterials& f) {
        f.CRViewer1.ExportReport();
        pageCount = f.CRViewer1.PageCount();
    });
    ASSERT_GE(pageCount, 2);

    // what page 1 prints, as the PDF holds it: title, headings, the first category's
    // caption, a rate and the page line
    QProcess text;
    text.start("pdftotext", {"-f", "1", "-l", "1", "-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString page1 = text.readAllStandardOutput();
    for (const QString& expected : {QString("LIST OF MATERIALS"), QString("Description"), QString("Unit"),
                                    QString("Rate"), QString("(No category)"), QString("RIVER SAND"),
                                    QString("1,450.00"), QString("Page 1 of %1").arg(pageCount)}) {
        SCOPED_TRACE(expected.toStdString());
        EXPECT_TRUE(page1.contains(expected)) << page1.toStdString();
    }
    EXPECT_TRUE(page1.contains(QRegularExpression("\\bID\\b")));
    EXPECT_FALSE(page1.contains("Page 2 of"));

    QProcess ppm;
    ppm.start("pdftoppm", {"-png", "-r", "60", pdf, dir.filePath("page")});
    ASSERT_TRUE(ppm.waitForFinished(60000));
    const QStringList pngs = QDir(dir.path()).entryList({"page*.png"}, QDir::Files, QDir::Name);
    EXPECT_EQ(pngs.size(), pageCount);
    for (auto& png : pngs) EXPECT_FALSE(QImage(dir.filePath(png)).isNull());
    if (qEnvironmentVariableIsSet("CORVANTIS_KEEP_PAGES"))
        for (auto& png : pngs) QFile::copy(dir.filePath(png), qEnvironmentVariable("CORVANTIS_KEEP_PAGES") + "/" + png);
}
