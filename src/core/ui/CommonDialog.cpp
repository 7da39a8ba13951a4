/*
 * Runs the open, save and colour dialogs through the runtime. The control's public fields go into
 * the request, and the chosen file name or colour is written back. A cancelled dialog leaves every
 * field as it was, and it throws CancelError only when the CancelError field is set, so with it
 * cleared the caller must compare FileName or Colour itself.
 */
#include "core/ui/CommonDialog.h"

#include "core/ui/Runtime.h"

namespace ui {

CommonDialog::CommonDialog() = default;

QWidget* CommonDialog::createWidget(QWidget*) { return nullptr; }

namespace {
// Open and Save differ only in the save flag. FileName goes in as the suggested name and is
// replaced only when the user confirms a file.
void runFileDialog(CommonDialog& d, bool save)
{
    FileDialogRequest r;
    r.save = save;
    r.title = d.DialogTitle;
    r.filter = d.Filter;
    r.filterIndex = d.FilterIndex;
    r.initDir = d.InitDir;
    r.fileName = d.FileName;
    r.defaultExt = d.DefaultExt;
    std::optional<QString> chosen = runtime().fileDialog(r);
    if (!chosen) {
        if (d.CancelError)
            throw ui::CancelError();
        return;
    }
    d.FileName = *chosen;
}
} // namespace

void CommonDialog::ShowOpen() { runFileDialog(*this, false); }
void CommonDialog::ShowSave() { runFileDialog(*this, true); }

// The current Colour is passed in as the starting colour, so a cancel with CancelError off leaves
// it unchanged.
void CommonDialog::ShowColor()
{
    std::optional<Color> c = runtime().colorDialog(Colour, DialogTitle);
    if (!c) {
        if (CancelError)
            throw ui::CancelError();
        return;
    }
    Colour = *c;
}

} // namespace ui
