#pragma once
// How a window asks for a product: the one picker of the program, kept by
// the context, created on first use and hidden between uses.
#include <QString>

class QWidget;

namespace hd {

class AppContext;
class Pmggxz;

// The picker, created (with the whole catalogue) when there is none.
Pmggxz& productPicker(AppContext& context);

// Writes the tag into the picker and shows it modally; returns when it has
// hidden or closed. The product reaches the caller only through the
// receiver that accepts the tag (productpicker.h); the caller runs its own
// activate step afterwards.
void pickProduct(AppContext& context, QWidget* caller, const QString& tag);

}  // namespace hd
