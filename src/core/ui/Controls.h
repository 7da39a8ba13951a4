// Every control of the layer in one include; a file that needs only a few may
// include their own headers. The rules the controls' events follow are in Control.h.
#pragma once

#include "core/ui/CheckBox.h"
#include "core/ui/ComboBox.h"
#include "core/ui/CommandButton.h"
#include "core/ui/CommonDialog.h"
#include "core/ui/Control.h"
#include "core/ui/ControlArray.h"
#include "core/ui/DatePicker.h"
#include "core/ui/Frame.h"
#include "core/ui/Label.h"
#include "core/ui/ListBox.h"
#include "core/ui/ListItems.h"
#include "core/ui/Menu.h"
#include "core/ui/OptionButton.h"
#include "core/ui/PictureBox.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/StatusBar.h"
#include "core/ui/TextBox.h"
#include "core/ui/TextEditing.h"
#include "core/ui/Timer.h"
#include "core/ui/Toolbar.h"

#include <QDate>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>
