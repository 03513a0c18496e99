// The views of a fit that open in windows of their own, in one table: the convergence chart of the
// session's runs, and the line search and the residuals of one iterate. The View menu offers each
// of them, the run controls give each view of one iterate a button beside the iterate slider, and
// every view that is open follows the fit (RunViews).
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class QWidget;

namespace kurvo {

class Session;
class ViewOfFit;

enum class RunView { Convergence, LineSearch, Residuals };

// The iterate that the slider shows; none without a fit on show.
using IterateOnShow = std::function<std::optional<int32_t>()>;

struct RunViewEntry {
    RunView view;
    const char* name;     // its button is NAME + "Button"
    const char* caption;  // of its menu item and its button
    const char* toolTip;  // of its button
    bool ofOneIterate;    // it shows the iterate that the slider picks, and has a button beside it
    // The view, a window owned by `window`, made on its first opening.
    std::unique_ptr<ViewOfFit> (*make)(QWidget* window, Session& session, const IterateOnShow& iterateOnShow);
};

std::span<const RunViewEntry> RunViewTable();
const RunViewEntry& RunViewOf(RunView view);

// The entry's texts in the current language.
QString ViewCaption(const RunViewEntry& entry);
QString ViewToolTip(const RunViewEntry& entry);

}  // namespace kurvo
