#pragma once

#include "builders/info_dialog.h"
#include "core/editor_buffer.h"
#include "core/prompts.h"
#include "settings/settings.h"
#include "shell/tool_window.h"
#include "ui/twips.h"

class QWidget;

namespace quillfen {

// Puts the builder windows behind the tool window's buttons. The heading and
// paragraph window lives as long as this object, so it keeps its values for
// the run; every other builder window is new on each use.
class BuilderBindings {
  public:
    BuilderBindings(QWidget& parent, EditorBuffer& editor, const Settings& settings,
                    Prompts& prompts, const TwipsScale& scale);

    void Bind(ToolButtonHooks& hooks);

  private:
    QWidget& parent_;
    EditorBuffer& editor_;
    const Settings& settings_;
    Prompts& prompts_;
    TwipsScale scale_;
    InfoBuilder info_;
};

}  // namespace quillfen
