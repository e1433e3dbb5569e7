package com.vexorine.salon;

import com.vexorine.host.HostCalls;

/**
 * The helper class of a host that lacks two methods: showChartBoostJNI (no interstitials) and
 * getSDPictures (no picture folder). The library must skip both and go on.
 */
public final class SalonHelper {
    private SalonHelper() {}

    public static void showAdmobJNI() { HostCalls.record("helper"); }
    public static void hideAdmobJNI() { HostCalls.record("helper"); }
    public static void showAdmobInterstitialAdJNI() { HostCalls.record("helper"); }
    public static void showMessage() { HostCalls.record("helper"); }
    public static void savePrintScreen() { HostCalls.record("helper"); }
    public static void sharePrintScreen() { HostCalls.record("helper"); }
    public static void sendEmailPrintScreen() { HostCalls.record("helper"); }
}
