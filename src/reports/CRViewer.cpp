#include "reports/CRViewer.h"

#include "core/Desktop.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QPrinter>
#include <QStandardPaths>
#include <QDir>
#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <malloc.h>

#include <algorithm>

namespace {

// Where Export offers to write: the folder last exported to, else the user's documents.
QString exportFolder()
{
    const QString last = GetSetting(QStringLiteral("Export"), QStringLiteral("Folder"));
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

const int zoomSteps[] = {400, 200, 150, 125, 100, 75, 50, 25};

// A printer: the style has no picture of one, and its floppy disk is export's.
QIcon printerIcon()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5);   // the sheet going in
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(1, 6, 13, 6);  // the body
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 7, 4);  // the sheet coming out
    p.setPen(QColor(0, 160, 0));
    p.drawPoint(12, 8);       // the lamp
    return QIcon(pm);
}

// The style's picture for a toolbar command, read from its image files once for the
// run: every report window opening builds its toolbar afresh. Kept per style, and never
// destroyed, as a pixmap may not outlive the application.
QIcon toolbarIcon(QStyle* style, QStyle::StandardPixmap which)
{
    static auto* icons = new QHash<QPair<QString, int>, QIcon>;
    const QPair<QString, int> key(style->name(), int(which));
    auto it = icons->constFind(key);
    if (it == icons->constEnd()) it = icons->insert(key, style->standardIcon(which));
    return *it;
}

} // namespace

// ---------------------------------------------------------------- the widget

class ViewerWidget : public QWidget {
public:
    ViewerWidget(CRViewer& c, QWidget* parent) : QWidget(parent), viewer(c)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        bar = new QToolBar(this);
        bar->setIconSize(QSize(16, 16));
        layout->addWidget(bar);

        QStyle* st = style();
        treeToggle = bar->addAction(toolbarIcon(st, QStyle::SP_FileDialogListView), tr("Group Tree"));
        treeToggle->setCheckable(true);
        bar->addSeparator();
        first = bar->addAction(toolbarIcon(st, QStyle::SP_MediaSkipBackward), tr("First Page"));
        previous = bar->addAction(toolbarIcon(st, QStyle::SP_MediaSeekBackward), tr("Previous Page"));
        pageBox = new QLineEdit(bar);
        pageBox->setFixedWidth(48);
        pageBox->setAlignment(Qt::AlignRight);
        bar->addWidget(pageBox);
        pageOf = new QLabel(bar);
        bar->addWidget(pageOf);
        next = bar->addAction(toolbarIcon(st, QStyle::SP_MediaSeekForward), tr("Next Page"));
        last = bar->addAction(toolbarIcon(st, QStyle::SP_MediaSkipForward), tr("Last Page"));
        bar->addSeparator();
        zoomBox = new QComboBox(bar);
        for (int z : zoomSteps) zoomBox->addItem(QStringLiteral("%1%").arg(z), z);
        bar->addWidget(zoomBox);
        bar->addSeparator();
        searchBox = new QLineEdit(bar);
        searchBox->setPlaceholderText(tr("Find"));
        searchBox->setFixedWidth(160);
        bar->addWidget(searchBox);
        find = bar->addAction(toolbarIcon(st, QStyle::SP_FileDialogContentsView), tr("Find Text"));
        notFound = new QLabel(bar);
        bar->addWidget(notFound);
        bar->addSeparator();
        print = bar->addAction(printerIcon(), tr("Print"));
        exportPdf = bar->addAction(toolbarIcon(st, QStyle::SP_DialogSaveButton), tr("Export"));
        select = bar->addAction(toolbarIcon(st, QStyle::SP_FileDialogDetailedView), tr("Select Records"));
        refresh = bar->addAction(toolbarIcon(st, QStyle::SP_BrowserReload), tr("Refresh"));

        splitter = new QSplitter(Qt::Horizontal, this);
        tree = new QTreeWidget(splitter);
        tree->setHeaderHidden(true);
        scroll = new QScrollArea(splitter);
        scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        scroll->setBackgroundRole(QPalette::Dark);
        pageLabel = new QLabel;
        pageLabel->setBackgroundRole(QPalette::Base);
        scroll->setWidget(pageLabel);
        splitter->addWidget(tree);
        splitter->addWidget(scroll);
        splitter->setStretchFactor(1, 1);
        splitter->setSizes({200, 800});
        layout->addWidget(splitter, 1);

        auto run = [this](auto fn) {
            return [this, fn] { ui::dispatch(viewer.Parent(), [this, fn] { fn(viewer); }); };
        };
        connect(treeToggle, &QAction::toggled, this, [this](bool on) {
            if (!viewer.syncing()) tree->setVisible(on);
        });
        connect(first, &QAction::triggered, this, run([](CRViewer& v) { v.ShowFirstPage(); }));
        connect(previous, &QAction::triggered, this, run([](CRViewer& v) { v.ShowPreviousPage(); }));
        connect(next, &QAction::triggered, this, run([](CRViewer& v) { v.ShowNextPage(); }));
        connect(last, &QAction::triggered, this, run([](CRViewer& v) { v.ShowLastPage(); }));
        connect(pageBox, &QLineEdit::returnPressed, this, [this] {
            const int n = pageBox->text().toInt();
            ui::dispatch(viewer.Parent(), [this, n] { viewer.ShowNthPage(n); });
        });
        connect(zoomBox, &QComboBox::activated, this, [this](int index) {
            const int z = zoomBox->itemData(index).toInt();
            ui::dispatch(viewer.Parent(), [this, z] { viewer.Zoom(z); });
        });
        auto search = [this] {
            const QString text = searchBox->text();
            ui::dispatch(viewer.Parent(), [this, text] {
                const bool found = viewer.SearchForText(text);
                notFound->setText(found || text.isEmpty() ? QString() : tr("Not found"));
            });
        };
        connect(searchBox, &QLineEdit::returnPressed, this, search);
        connect(find, &QAction::triggered, this, search);
        connect(print, &QAction::triggered, this, run([](CRViewer& v) { v.PrintReport(); }));
        connect(exportPdf, &QAction::triggered, this, run([](CRViewer& v) { v.ExportReport(); }));
        connect(select, &QAction::triggered, this, run([](CRViewer& v) { v.SelectionDialog(); }));
        connect(refresh, &QAction::triggered, this, run([](CRViewer& v) { v.RefreshReport(); }));
        connect(tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
            const auto* node = static_cast<const report::GroupNode*>(item->data(0, Qt::UserRole).value<void*>());
            if (node) ui::dispatch(viewer.Parent(), [this, node] { viewer.showGroup(*node); });
        });
    }

    // Pushes the viewer's state to the widgets.
    void refreshView()
    {
        const bool any = viewer.pages_ && viewer.pages_->pageCount() > 0;
        const int count = any ? viewer.pages_->pageCount() : 0;
        pageBox->setText(any ? QString::number(viewer.CurrentPageNumber()) : QString());
        pageOf->setText(any ? tr(" of %1 ").arg(count) : QString());
        first->setEnabled(any && viewer.page_ > 0);
        previous->setEnabled(any && viewer.page_ > 0);
        next->setEnabled(any && viewer.page_ < count - 1);
        last->setEnabled(any && viewer.page_ < count - 1);
        const int zi = zoomBox->findData(viewer.zoom_);
        if (zi >= 0) zoomBox->setCurrentIndex(zi);
        else zoomBox->setEditText(QStringLiteral("%1%").arg(viewer.zoom_));
        print->setEnabled(any);
        exportPdf->setVisible(viewer.export_);
        exportPdf->setEnabled(any);
        select->setVisible(viewer.selection_);
        select->setEnabled(viewer.report_ != nullptr);
        refresh->setVisible(viewer.refresh_);
        treeToggle->setVisible(viewer.groupTree_);
        treeToggle->setChecked(viewer.groupTree_ && tree->isVisibleTo(this));
        if (!viewer.groupTree_) tree->hide();
        else if (treeFor != viewer.pages_.get()) tree->show();
        if (treeFor != viewer.pages_.get()) fillTree();
        pageLabel->setPixmap(QPixmap::fromImage(viewer.pageImage()));
        pageLabel->adjustSize();
    }

    void scrollTo(double yTwips)
    {
        const int y = int(yTwips / 15.0 * viewer.zoom_ / 100.0);
        scroll->verticalScrollBar()->setValue(std::max(0, y - 20));
    }

private:
    void fillTree()
    {
        tree->clear();
        treeFor = viewer.pages_.get();
        if (!treeFor) return;
        // the items made apart from the tree and given to it at once, so that it takes
        // them in one insertion rather than one at a time
        std::function<QList<QTreeWidgetItem*>(const std::vector<report::GroupNode>&)> items =
            [&](const std::vector<report::GroupNode>& nodes) {
                QList<QTreeWidgetItem*> out;
                out.reserve(qsizetype(nodes.size()));
                for (const auto& n : nodes) {
                    auto* item = new QTreeWidgetItem;
                    item->setText(0, n.caption);
                    item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(const_cast<report::GroupNode*>(&n)));
                    item->addChildren(items(n.children));
                    out.push_back(item);
                }
                return out;
            };
        tree->addTopLevelItems(items(treeFor->groupTree));
    }

    CRViewer& viewer;
    QToolBar* bar;
    QAction *treeToggle, *first, *previous, *next, *last, *find, *print, *exportPdf, *select, *refresh;
    QLineEdit *pageBox, *searchBox;
    QLabel *pageOf, *notFound, *pageLabel;
    QComboBox* zoomBox;
    QSplitter* splitter;
    QTreeWidget* tree;
    QScrollArea* scroll;
    const report::PagedReport* treeFor = nullptr;
};

// ---------------------------------------------------------------- the control

CRViewer::CRViewer() = default;
CRViewer::~CRViewer() = default;

QWidget* CRViewer::createWidget(QWidget* parent) { return new ViewerWidget(*this, parent); }

void CRViewer::resetState()
{
    // the view starts afresh. A window closed lets go of its report's rows and pages,
    // which its next showing reads again anyway; where they took much, that memory goes
    // back to the system: a user runs report after report without leaving the program.
    // A small report's stays for the next, which would only fault it in again.
    page_ = 0;
    zoom_ = 100;
    search_.clear();
    hit_.reset();
    if (!pages_ && !all_ && !report_) return;
    const size_t before = mallinfo2().uordblks;
    setPages(nullptr);
    if (report_) report_->discardSavedData();
    constexpr size_t kMuch = 16 * 1024 * 1024;
    if (const size_t after = mallinfo2().uordblks; before > after + kMuch) malloc_trim(0);
}

ViewerWidget* CRViewer::view() const { return static_cast<ViewerWidget*>(widget()); }

void CRViewer::syncWidget()
{
    if (ViewerWidget* v = view()) {
        SyncGuard g(*this);
        v->refreshView();
    }
}

void CRViewer::setPages(std::shared_ptr<const report::PagedReport> pages)
{
    pages_ = std::move(pages);
    all_.reset();
    shown_ = Shown();
}

const report::RenderedReport* CRViewer::rendered() const
{
    if (!all_ && pages_) all_ = std::make_shared<const report::RenderedReport>(pages_->collect());
    return all_.get();
}

const report::Page& CRViewer::shownPage() const
{
    if (shown_.page != page_) {
        shown_ = Shown();
        shown_.items = pages_->page(page_);
        shown_.page = page_;
    }
    return shown_.items;
}

void CRViewer::setReportSource(report::Report* report)
{
    report_ = report;
    setPages(nullptr);
    page_ = 0;
    hit_.reset();
    syncWidget();
}

void CRViewer::ViewReport()
{
    if (!report_) throw report::Error(QStringLiteral("The viewer has no report to show."));
    setPages(report_->paged());
    page_ = 0;
    hit_.reset();
    syncWidget();
}

void CRViewer::Zoom(int percent)
{
    zoom_ = std::clamp(percent, 1, 400);
    syncWidget();
}

int CRViewer::PageCount() const { return pages_ ? pages_->pageCount() : 0; }

void CRViewer::showPage(int index)
{
    if (!pages_ || pages_->pageCount() == 0) return;
    page_ = std::clamp(index, 0, pages_->pageCount() - 1);
    syncWidget();
}

void CRViewer::ShowFirstPage() { showPage(0); }
void CRViewer::ShowLastPage() { showPage(PageCount() - 1); }
void CRViewer::ShowNextPage() { showPage(page_ + 1); }
void CRViewer::ShowPreviousPage() { showPage(page_ - 1); }
void CRViewer::ShowNthPage(int n) { showPage(n - 1); }

bool CRViewer::SearchForText(const QString& text)
{
    if (!pages_ || text.isEmpty()) return false;
    if (text.compare(search_, Qt::CaseInsensitive) != 0 || !hit_) {
        // a new text: from the top of the page shown
        search_ = text;
        hit_ = pages_->find(text, {page_, -1});
    } else {
        hit_ = pages_->find(text, *hit_);
    }
    if (!hit_) {
        syncWidget();
        return false;
    }
    page_ = hit_->page;
    syncWidget();
    if (ViewerWidget* v = view()) v->scrollTo(shownPage().items[hit_->item].rect.top());
    return true;
}

void CRViewer::PrintReport()
{
    if (!pages_ || pages_->pageCount() == 0) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Parent() ? Parent()->Caption() : QString());
    printer.setFromTo(1, pages_->pageCount());
    if (!ui::runtime().printDialog(printer, pages_->pageCount())) return;
    report::printPages(*pages_, printer, printer.fromPage(), printer.toPage());
}

void CRViewer::ExportReport()
{
    if (!export_ || !pages_) return;
    ui::FileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("Export");
    request.filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
    request.defaultExt = QStringLiteral("pdf");
    const auto* window = dynamic_cast<const ReportViewerForm*>(Parent());
    QString name = window ? window->documentName() : Parent() ? Parent()->Caption() : QString();
    // a name the file system takes: no folder separator, no control character
    for (QChar& c : name)
        if (c == u'/' || c.category() == QChar::Other_Control) c = u'-';
    request.fileName = (name.trimmed().isEmpty() ? QStringLiteral("Report") : name.trimmed()) + QStringLiteral(".pdf");
    request.initDir = exportFolder();
    const auto path = ui::runtime().fileDialog(request);
    if (!path || path->isEmpty()) return;
    SaveSetting(QStringLiteral("Export"), QStringLiteral("Folder"), QFileInfo(*path).absolutePath());
    report::writePdf(*pages_, *path, Parent() ? Parent()->Caption() : QString());
}

void CRViewer::SelectionDialog()
{
    if (!selection_ || !report_) return;
    const auto text = ui::runtime().inputBox(QStringLiteral("Record selection formula:"),
                                             QStringLiteral("Select Records"), report_->selectionFormula());
    if (!text) return;
    report_->setSelectionFormula(*text); // a formula that does not parse is refused here
    report_->discardSavedData();
    ViewReport();
}

void CRViewer::RefreshReport()
{
    if (!refresh_ || !report_) return;
    const int keep = page_;
    report_->discardSavedData();
    setPages(report_->paged());
    hit_.reset();
    page_ = std::clamp(keep, 0, std::max(0, pages_->pageCount() - 1));
    syncWidget();
}

void CRViewer::setGroupTreeVisible(bool on) { groupTree_ = on; syncWidget(); }
void CRViewer::setSelectionDialogEnabled(bool on) { selection_ = on; syncWidget(); }
void CRViewer::setExportEnabled(bool on) { export_ = on; syncWidget(); }
void CRViewer::setRefreshEnabled(bool on) { refresh_ = on; syncWidget(); }

const std::vector<report::GroupNode>& CRViewer::groupTree() const
{
    static const std::vector<report::GroupNode> none;
    return pages_ ? pages_->groupTree : none;
}

void CRViewer::showGroup(const report::GroupNode& node)
{
    showPage(node.page);
    if (ViewerWidget* v = view()) v->scrollTo(node.y);
}

QImage CRViewer::pageImage() const
{
    if (!pages_ || pages_->pageCount() == 0) {
        QImage blank(1, 1, QImage::Format_RGB32);
        blank.fill(Qt::white);
        return blank;
    }
    // the viewer asks for the page it shows again whenever any of its settings changes;
    // system colours follow the palette, so a new palette draws the page afresh
    const report::Page& page = shownPage();
    const qint64 palette = QGuiApplication::palette().cacheKey();
    if (shown_.image.isNull() || shown_.zoom != zoom_ || shown_.palette != palette) {
        shown_.image = report::pageImage(page, pages_->pageSize, zoom_);
        shown_.zoom = zoom_;
        shown_.palette = palette;
    }
    QImage img = shown_.image;
    if (hit_ && hit_->page == page_) {
        const double s = zoom_ / 100.0 / 15.0;
        const QRectF r = page.items[hit_->item].rect;
        QPainter p(&img);
        p.fillRect(QRectF(r.left() * s, r.top() * s, r.width() * s, r.height() * s), QColor(255, 255, 0, 90));
    }
    return img;
}

// ---------------------------------------------------------------- the window

ReportViewerForm::ReportViewerForm(const char* name, Options options) : ui::Form(name), opt_(std::move(options)) {}

ReportViewerForm::~ReportViewerForm() = default;

void ReportViewerForm::design()
{
    setCaption(opt_.caption);
    // the size it takes when restored from maximised; the window keeps its own
    // from one showing to the next
    if (!testAttribute(Qt::WA_Resized)) setClientSize(9600, 7200);
    build({{CRViewer1, "CRViewer1", QString(), {0, 0, 9600, 7200}}});
    CRViewer1.setGroupTreeVisible(opt_.groupTree);
    CRViewer1.setSelectionDialogEnabled(opt_.selectionDialog);
    CRViewer1.setExportEnabled(opt_.exportEnabled);
    CRViewer1.setRefreshEnabled(false);
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (opt_.fixedBorder) flags |= Qt::MSWindowsFixedSizeDialogHint;
    else flags |= Qt::WindowMinMaxButtonsHint;
    setWindowFlags(flags);
    setSizeGripEnabled(!opt_.fixedBorder);
    FormBase::setWindowState(ui::vbMaximized);
    setKeyPreview(true);
}

void ReportViewerForm::Form_Load()
{
    failed_ = false;
    kept_.reset();
    try {
        if (!report_) report_ = createReport();
        ui::Hourglass busy;
        CRViewer1.setReportSource(report_.get());
        // every showing reads the rows as they are now, from the file open now
        report_->discardSavedData();
        // a selection made in the viewer last time does not carry over
        report_->setSelectionFormula(report_->definition().selection);
        applySettings(*report_);
        if (opt_.zoomFirst) {
            CRViewer1.Zoom(100);
            CRViewer1.ViewReport();
        } else {
            CRViewer1.ViewReport();
        }
        if (opt_.refresh) CRViewer1.setRefreshEnabled(true);
        if (!opt_.zoomFirst) CRViewer1.Zoom(100);
    } catch (const std::exception& e) {
        // the engine's description, then the window closes as soon as it is shown
        failed_ = true;
        ui::MsgBox(QString::fromUtf8(e.what()));
    }
}

void ReportViewerForm::setFooterTexts(report::Report& report)
{
    report.setText(QStringLiteral("footer1"), gFooter1);
    report.setText(QStringLiteral("footer2"), gFooter2);
}

std::optional<QString> ReportViewerForm::projectName(const QString& project)
{
    db::Recordset rs;
    rs.open(QStringLiteral("select ProjectName from [Projects] where ProjectID=?"), {project});
    if (rs.eof()) return std::nullopt;
    return rs.field("ProjectName").toString();
}

void ReportViewerForm::setSelectionAndFooters(report::Report& report, const report::Formula& selection)
{
    if (!selection.isEmpty()) report.setSelection(selection);
    setFooterTexts(report);
}

ReportSelection ReportViewerForm::openerSelection() const
{
    const ui::FormBase* opener = gCaller;
    if (!opt_.launcher.isEmpty()) {
        opener = nullptr;
        for (const ui::FormBase* f : ui::allForms())
            if (f->loaded() && f->Name() == opt_.launcher) opener = f;
    }
    return reportSelectionOf(opener).value_or(ReportSelection{});
}

void ReportViewerForm::Form_Activate()
{
    if (failed_) {
        Unload();
        return;
    }
    holdSize();
}

void ReportViewerForm::showEvent(QShowEvent* e)
{
    ui::Form::showEvent(e);
    holdSize();
}

void ReportViewerForm::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    holdSize();
}

// The window system may move a maximised window after it has resized it.
void ReportViewerForm::moveEvent(QMoveEvent* e)
{
    ui::Form::moveEvent(e);
    holdSize();
}

// A fixed border: the window keeps the size it opened with (maximised). The flag that
// says so is honoured on Windows only, so the size is held here. Not by a fixed
// minimum and maximum: a window manager takes a window of one size for one it may not
// maximise. The size to keep is the first one the shown window has in full: for a
// maximised window, once its frame covers the screen's free area, in size and place
// (a window manager maximises after showing, and may move after resizing).
void ReportViewerForm::holdSize()
{
    if (!opt_.fixedBorder || !isVisible() || holding_) return;
    if (!kept_) {
        if (WindowState() == ui::vbMaximized && screen() &&
            !frameGeometry().contains(screen()->availableGeometry()))
            return;
        kept_ = size();
        return;
    }
    if (size() == *kept_) return;
    holding_ = true;
    resize(*kept_);
    holding_ = false;
}

void ReportViewerForm::Form_KeyPress(int& key)
{
    if (key != ui::vbKeyEscape) return;
    key = 0;
    Unload();
}

void ReportViewerForm::Form_Resize()
{
    CRViewer1.Move(0, 0, ScaleWidth(), ScaleHeight());
}
