#pragma once

#include <functional>
#include <string>

#include "core/editor_buffer.h"
#include "core/prompts.h"
#include "settings/settings.h"
#include "shell/tool_window.h"
#include "ui/twips.h"
#include "windows/info_dialog.h"

class QWidget;

namespace quillfen {

// Puts the builder windows behind the tool window's buttons. The heading and
// paragraph window lives as long as this object, so it keeps its values for
// the run; every other builder window is new on each use. `pageFile` tells
// the link and image windows where the open page is (empty while unnamed).
class BuilderBindings {
  public:
    BuilderBindings(QWidget& parent, EditorBuffer& editor, const Settings& settings,
                    Prompts& prompts, const TwipsScale& scale,
                    std::function<std::string()> pageFile);

    void Bind(ToolButtonHooks& hooks);

  private:
    QWidget& parent_;
    EditorBuffer& editor_;
    const Settings& settings_;
    Prompts& prompts_;
    TwipsScale scale_;
    std::function<std::string()> pageFile_;
    InfoBuilder info_;
};

}  // namespace quillfen
