/* Preloaded into the sanitizer run's processes: libraries are never unloaded, so that the leak
 * checker can still name the library a leak at exit came from (and tools/lsan.supp can
 * suppress the ones inside fontconfig and Mesa, whose drivers are loaded and unloaded at run
 * time). */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
