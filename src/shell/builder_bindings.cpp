#include "shell/builder_bindings.h"

#include "windows/anchor_dialog.h"
#include "windows/deflist_dialog.h"
#include "windows/form_dialog.h"
#include "windows/image_dialog.h"
#include "windows/numlist_dialog.h"
#include "windows/table_dialog.h"

namespace quillfen {

BuilderBindings::BuilderBindings(QWidget& parent, EditorBuffer& editor, const Settings& settings,
                                 Prompts& prompts, const TwipsScale& scale,
                                 std::function<std::string()> pageFile)
    : parent_(parent),
      editor_(editor),
      settings_(settings),
      prompts_(prompts),
      scale_(scale),
      pageFile_(std::move(pageFile)),
      info_(&parent, editor) {}

void BuilderBindings::Bind(ToolButtonHooks& hooks) {
    hooks.heading = [this] { info_.ShowHeading(); };
    hooks.paragraph = [this] { info_.ShowParagraph(); };
    hooks.normalList = [this] { ShowNormalList(&parent_, editor_); };
    hooks.definitionList = [this] { ShowDefinitionList(&parent_, editor_); };
    hooks.linkAnchor = [this] { ShowLinkAnchor(&parent_, editor_, prompts_, pageFile_()); };
    hooks.image = [this] { ShowImageBuilder(&parent_, editor_, settings_, prompts_, pageFile_()); };
    hooks.table = [this] { ShowTableBuilder(&parent_, editor_, prompts_, scale_); };
    hooks.form = [this] { ShowFormBuilder(&parent_, editor_); };
}

}  // namespace quillfen
