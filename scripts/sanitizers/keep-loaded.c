/* Preloaded under the sanitizers: libraries stay mapped until the process ends. The GL driver
   unloads itself at shutdown with memory still held by its globals; once unloaded, LeakSanitizer
   takes that memory for leaks it cannot even name. Loaded, it is what it is: reachable. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
