#pragma once
// What lies behind a public object, for the backend and the test seam; the game never sees it.

namespace window {

class Form;
class FormImpl;
class Surface;
class SurfaceImpl;

SurfaceImpl& ImplOf(Surface& surface);
const SurfaceImpl& ImplOf(const Surface& surface);
FormImpl& ImplOf(Form& form);

} // namespace window
