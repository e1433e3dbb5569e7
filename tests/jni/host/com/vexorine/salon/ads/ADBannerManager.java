package com.vexorine.salon.ads;

/** The banner manager: reports to the game that the banner is shown. */
public final class ADBannerManager {
    private ADBannerManager() {}

    public static native void callback();
}
