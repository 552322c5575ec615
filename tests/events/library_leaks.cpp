// The software GL driver, and the font lookup that drawing the full-pull sign's words starts, keep a few allocations
// until the process ends. They are not ours, so the leak checker is told to let them be.

extern "C" const char* __lsan_default_suppressions() {  // NOLINT: the sanitizer's hook
  return "leak:libLLVM\nleak:swrast_dri\nleak:libgallium\nleak:libEGL_mesa\nleak:libglapi\nleak:libfontconfig\n";
}
