package com.vexorine.salon;

import com.vexorine.host.HostCalls;

/** The host helper class: advertising, the exit prompt and the picture operations. */
public final class SalonHelper {
    private SalonHelper() {}

    public static void showAdmobJNI() { HostCalls.record("helper"); }
    public static void hideAdmobJNI() { HostCalls.record("helper"); }
    public static void showChartBoostJNI() { HostCalls.record("helper"); }
    public static void showAdmobInterstitialAdJNI() { HostCalls.record("helper"); }
    public static void showMessage() { HostCalls.record("helper"); }

    public static String getSDPictures() {
        HostCalls.record("helper");
        return HostCalls.nextPicture();
    }

    public static void savePrintScreen() { HostCalls.record("helper"); }
    public static void sharePrintScreen() { HostCalls.record("helper"); }
    public static void sendEmailPrintScreen() { HostCalls.record("helper"); }
}
