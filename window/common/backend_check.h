#pragma once
// The backend built here against the contract of backend.h: a missing or misnamed part fails here, by name.

#include "backend.h"
#include "form_impl.h"
#include "native_window.h"
#include "painter.h"
#include "window/form.h"

namespace window {

static_assert(SurfacePainter<Painter>, "painter.h: Painter does not answer to SurfacePainter (backend.h)");
static_assert(NativeWindowOf<NativeWindow>, "native_window.h: NativeWindow does not answer to NativeWindowOf");
static_assert(ApplicationStateOf<Application::State>, "native_window.h: Application::State is missing or incomplete");

} // namespace window
