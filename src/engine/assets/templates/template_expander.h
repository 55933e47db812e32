#pragma once

#include <string>
#include <vector>

#include "engine/assets/templates/load_context.h"
#include "engine/assets/templates/template_node.h"

namespace Engine {

/// Rewrites a template until only plain objects and classes are left: pieces give way to their bodies, styles
/// and theme variables to their values, and `copies` to that many elements.
class TemplateExpander {
public:
    explicit TemplateExpander(LoadContext& context) : _context(context) {}

    TemplateNode Expand(TemplateNode node, int depth = 0);

private:
    void ExpandPieces(TemplateNode& node);
    void ExpandChildren(TemplateNode& node, int depth);
    TemplateNode Instantiate(const TemplateNode& definition, TemplateNode use);

    LoadContext& _context;
    int _nodeCount = 0;
};

}  // namespace Engine
