package com.vexorine.jnitest;

import com.vexorine.engine.VexorineNative;
import com.vexorine.host.HostCalls;
import com.vexorine.salon.SalonActivity;
import com.vexorine.salon.SalonHelper;
import com.vexorine.salon.ads.ADBannerManager;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.TreeSet;
import javax.imageio.ImageIO;

/**
 * Plays a launch and a first room through libvexorine in this JVM, frame by frame, as an Android
 * GL view would (on a context of its own, TestSurface), and checks from the Java side what the
 * library asked of the host.
 *
 * <p>Argument: "full" (the whole host) or "trimmed" (the helper class without showChartBoostJNI and
 * getSDPictures in front of the class path). Properties: vexorine.assets (the asset pack),
 * vexorine.out (a scratch folder). Exit status 0 when every check passed, 1 otherwise.
 */
public final class JniHostTest {
    private static final int W = 768;
    private static final int H = 1024;
    private static final float DT = 1f / 60;
    private static final String[] HELPER_METHODS = {
        "showAdmobJNI", "hideAdmobJNI", "showChartBoostJNI", "showAdmobInterstitialAdJNI", "showMessage",
        "getSDPictures", "savePrintScreen", "sharePrintScreen", "sendEmailPrintScreen",
    };
    private static final List<String> TRIMMED_AWAY = Arrays.asList("showChartBoostJNI", "getSDPictures");

    private final boolean trimmed;
    private final File pictures;
    private long frame;
    private int mark;
    private int failures;
    private int checks;

    private JniHostTest(boolean trimmed, File out) {
        this.trimmed = trimmed;
        // A folder name outside ASCII, a character outside the basic plane included: the path must
        // reach the native side unchanged for the file to appear where the host looks.
        this.pictures = new File(out, "Bilder \u00fc \ud83d\udc85");
    }

    public static void main(String[] args) {
        if (args.length != 1 || !(args[0].equals("full") || args[0].equals("trimmed"))) {
            System.err.println("usage: JniHostTest full|trimmed");
            System.exit(2);
        }
        File out = new File(System.getProperty("vexorine.out", "jni-host-out"));
        JniHostTest test = new JniHostTest(args[0].equals("trimmed"), out);
        try {
            deleteTree(out);
            test.run(System.getProperty("vexorine.assets", "assets"));
        } catch (Throwable t) {
            // A Java exception left pending by the library surfaces here, from the native call.
            t.printStackTrace();
            test.fail("no exception reaches the host: " + t);
        }
        System.out.println(test.checks + " checks, " + test.failures + " failed (" + args[0] + " host)");
        System.exit(test.failures == 0 ? 0 : 1);
    }

    private void run(String assets) throws Exception {
        checkHelperClass();
        HostCalls.pictureFolder = pictures.getPath();

        System.loadLibrary("vexorine");
        // As an Android app passes its APK: the pack under assets/ in a zip, read where it lies.
        String archive = System.getProperty("vexorine.archive");
        if (archive != null)
            VexorineNative.nativeSetAssetArchive(archive, "assets/");
        else
            VexorineNative.nativeSetAssetRoot(assets);
        VexorineNative.nativeStart(new SalonActivity());
        // As a GL view's thread: its own context current, then onSurfaceCreated, onSurfaceChanged.
        check(TestSurface.makeCurrent(W, H), "an EGL context and surface of our own are current");
        VexorineNative.nativeSurfaceCreated();
        check(VexorineNative.nativeInit(W, H), "nativeInit launches the game");

        boolean roomSelection = launch();
        callbacksFromAnotherThread(roomSelection);
        if (roomSelection) {
            screenshot();
            firstRoom();
        } else {
            fail("the screenshot and the first room are left out: there is no room selection to start from");
        }
        backKey();
        pauseAndResume();

        check(TestSurface.isCurrent(), "our context is still the current one after all of it");
        List<String> warnings = dump().warnings();
        if (!warnings.isEmpty()) System.out.println("note: the library warned: " + warnings);
        if (archive != null) check(warnings.isEmpty(), "every asset is found in the archive");
    }

    // --- the steps ---

    /** The helper class on the class path is the one this variant means. */
    private void checkHelperClass() {
        TreeSet<String> methods = new TreeSet<>();
        for (Method m : SalonHelper.class.getDeclaredMethods())
            if (Modifier.isPublic(m.getModifiers()) && Modifier.isStatic(m.getModifiers())) methods.add(m.getName());
        TreeSet<String> expected = new TreeSet<>(Arrays.asList(HELPER_METHODS));
        if (trimmed) expected.removeAll(TRIMMED_AWAY);
        check(methods.equals(expected), "helper class has " + expected + " (has " + methods + ")");
    }

    /** True when the room selection was reached. */
    private boolean launch() {
        expectCalls("the logo hides the banner", "helper.hideAdmobJNI");
        check(frame == 0 && HostCalls.calls().get(0).frame == 0, "the logo hides the banner during launch");
        check(dump().house() <= 0, "no room host during the logo");
        frames(1.4);
        expectCalls("nothing more while the logo shows");

        // The start button works once the title's intro has ended; taps before then do nothing.
        long start = frame;
        while (dump().house() != 6 && frame - start < 20 * 60) {
            tap(376, 378);
            frames(0.5);
        }
        boolean reached = dump().house() == 6;
        check(reached, "the start button leads to the room selection (house 6)");
        if (trimmed) expectCalls("the room selection opens: banner", "helper.showAdmobJNI");
        else expectCalls("the room selection opens: banner, interstitial", "helper.showAdmobJNI",
                         "helper.showChartBoostJNI");
        return reached;
    }

    /** Both host callbacks, each delivered from a thread of the host's own, land on the engine's thread. */
    private void callbacksFromAnotherThread(boolean roomHost) throws InterruptedException {
        check(isFalse(dump().state("ADManager::_isRewardCacheDone")), "no rewarded video cached at first");

        onHostThread(() -> SalonActivity.cacheRewardDone(true, 2));
        Dump before = dump();
        check(number(before.state("ADManager::rewardCount")) == 0 && isFalse(before.state("ADManager::_isRewardCacheDone")),
              "cacheRewardDone(true, 2) from another thread is not applied there (count "
                  + before.state("ADManager::rewardCount") + ")");
        frames(1);
        Dump after = dump();
        check(number(after.state("ADManager::rewardCount")) == 2 && Boolean.TRUE.equals(after.state("ADManager::_isRewardCacheDone")),
              "cacheRewardDone(true, 2) is applied by the engine's next frame (count "
                  + after.state("ADManager::rewardCount") + ", done " + after.state("ADManager::_isRewardCacheDone") + ")");

        onHostThread(() -> SalonActivity.cacheRewardDone(false, 0));
        frames(1);
        Dump cleared = dump();
        check(number(cleared.state("ADManager::rewardCount")) == 0 && isFalse(cleared.state("ADManager::_isRewardCacheDone")),
              "cacheRewardDone(false, 0) after (true, 2) leaves the flag false and the count 0 (count "
                  + cleared.state("ADManager::rewardCount") + ", done " + cleared.state("ADManager::_isRewardCacheDone") + ")");

        // The banner: without a room host it only sets the offset the next menu takes.
        float[] menuBefore = dump().positionOfTag(1113);
        if (roomHost) check(menuBefore != null && menuBefore[1] == 0, "the menu layer sits at y 0 before the banner shows");
        onHostThread(ADBannerManager::callback);
        check(number(dump().state("GameScene::menuOffY")) == 0, "the banner callback is not applied on the host's thread");
        frames(1);
        float[] menuAfter = dump().positionOfTag(1113);
        check(number(dump().state("GameScene::menuOffY")) == -120, "the banner callback sets the menu offset to -120 "
              + "at the engine's next frame (menuOffY " + dump().state("GameScene::menuOffY") + ")");
        if (roomHost) check(menuAfter != null && menuAfter[1] == -120, "the menu layer moved down 120 points");
        expectCalls("the callbacks call nothing on the host");
    }

    /** The menu's photo button, then save, e-mail and close on the screenshot overlay. */
    private void screenshot() throws IOException {
        tapNode("anniu3.png");
        frames(1.2);
        tapNode("anniu8.png");
        frames(0.2);
        expectCalls("the screenshot overlay hides the banner", "helper.hideAdmobJNI");

        tapNode("print_photos.png");
        long saveFrame = frame;
        frames(0.5);
        List<HostCalls.Call> save = sinceMark();
        if (trimmed) {
            expectCalls("save without getSDPictures still asks the host to save", "helper.savePrintScreen");
        } else {
            expectCalls("save: the picture path, then the host's save", "helper.getSDPictures", "helper.savePrintScreen");
            if (save.size() == 2) {
                long delay = save.get(1).frame - save.get(0).frame;
                check(delay >= 11 && delay <= 14, "the host's save comes 0.2 s after the path (" + delay + " frames)");
                check(save.get(0).frame - saveFrame <= 2, "the path is asked for at the tap");
            }
        }
        List<File> written = picturesWritten();
        if (trimmed) {
            check(written.isEmpty(), "no picture is written without getSDPictures (" + written + ")");
        } else {
            check(written.size() == 1 && written.get(0).getName().equals("vexorine-0001.png"),
                  "the path getSDPictures returned became a file (" + written + ")");
            if (written.size() == 1) checkPng(written.get(0));
        }

        tapNode("print_email.png");
        frames(0.5);
        expectCalls("e-mail of the same capture: no second path, one host call", "helper.sendEmailPrintScreen");
        check(picturesWritten().size() == written.size(), "the capture is written once");

        tapNode("print_close.png");
        frames(0.2);
        if (trimmed) expectCalls("closing the overlay brings the banner back", "helper.showAdmobJNI");
        else expectCalls("closing the overlay: banner, interstitial", "helper.showAdmobJNI", "helper.showChartBoostJNI");
    }

    private void checkPng(File file) throws IOException {
        BufferedImage image = ImageIO.read(file);
        check(image != null, "the picture file is a PNG Java can read");
        if (image == null) return;
        check(image.getWidth() == W && image.getHeight() == H,
              "the picture is the window's size (" + image.getWidth() + "x" + image.getHeight() + ")");
        check(image.getColorModel().hasAlpha(), "the picture has alpha");
        // A capture that drew nothing would be one flat colour.
        TreeSet<Integer> colours = new TreeSet<>();
        for (int y = 0; y < image.getHeight(); y += 16)
            for (int x = 0; x < image.getWidth(); x += 16) colours.add(image.getRGB(x, y));
        check(colours.size() >= 16, "the picture shows the room (" + colours.size() + " colours on a 16-point grid)");
    }

    /** Building 1, the card room: loading, then the room's banner and interstitial a second later. */
    private void firstRoom() {
        tapNode("guanka1");
        long tapped = frame;
        frames(1.5);
        List<HostCalls.Call> loading = sinceMark();
        expectCalls("the loading transition hides the banner", "helper.hideAdmobJNI");
        if (loading.size() == 1) {
            long delay = loading.get(0).frame - tapped;
            check(delay >= 57 && delay <= 64, "the loading starts 1 s after the building is chosen (" + delay + " frames)");
        }
        check(dump().house() == 1, "the card room is built (house " + dump().house() + ")");
        frames(1.0);
        List<HostCalls.Call> opened = sinceMark();
        if (trimmed) expectCalls("1 s into the card room: banner", "helper.showAdmobJNI");
        else expectCalls("1 s into the card room: banner, interstitial", "helper.showAdmobJNI", "helper.showChartBoostJNI");
        if (!opened.isEmpty() && loading.size() == 1) {
            long delay = opened.get(0).frame - loading.get(0).frame;
            check(delay >= 70 && delay <= 75, "the room's banner comes 0.2 s + 1 s after the loading (" + delay + " frames)");
        }
    }

    private void backKey() {
        VexorineNative.nativeKeyBack();
        frames(1);
        expectCalls("the back key asks for the exit prompt", "helper.showMessage");
    }

    private void pauseAndResume() throws InterruptedException {
        VexorineNative.nativePause();
        double paused = dump().time();
        frames(1.0);
        check(dump().time() == paused, "no time passes while paused");
        VexorineNative.nativeResume();
        frames(1.0);
        check(dump().time() > paused, "time runs again after resume");

        // The UI thread's own calls, not queued to the GL thread: in effect before they return.
        onHostThread(VexorineNative::nativePause);
        double pausedFromUi = dump().time();
        frames(0.5);
        check(dump().time() == pausedFromUi, "a pause from another thread stops the clock at once");
        onHostThread(() -> VexorineNative.nativeTrimMemory(80));
        onHostThread(VexorineNative::nativeResume);
        frames(0.5);
        check(dump().time() > pausedFromUi, "a resume from another thread starts it again");
        expectCalls("pause, resume and trim call nothing on the host");
    }

    // --- driving ---

    private void frames(double seconds) {
        long n = Math.round(seconds * 60);
        for (long i = 0; i < n; ++i) {
            HostCalls.frame = ++frame;
            VexorineNative.nativeRender(DT);
        }
    }

    /** A tap at window points (origin bottom-left, y up), sent as a view reports it (y down). */
    private void tap(float x, float y) {
        VexorineNative.nativeTouchBegin(0, x, H - y);
        frames(1.0 / 60);
        VexorineNative.nativeTouchEnd(0, x, H - y);
        frames(1.0 / 60);
    }

    private void tapNode(String name) {
        float[] at = dump().centreOf(name);
        check(at != null, "a visible node " + name + " to tap");
        if (at != null) tap(at[0], at[1]);
    }

    private static void onHostThread(Runnable r) throws InterruptedException {
        Thread t = new Thread(r, "host-ui");
        t.start();
        t.join();
    }

    private static Dump dump() {
        return new Dump(VexorineNative.nativeDump());
    }

    // --- checking ---

    private List<HostCalls.Call> sinceMark() {
        List<HostCalls.Call> all = HostCalls.calls();
        return new ArrayList<>(all.subList(Math.min(mark, all.size()), all.size()));
    }

    /**
     * The calls since the last expectCalls are exactly these ("class.method"), in order, each with its
     * contract signature, each made on the engine's thread.
     */
    private void expectCalls(String what, String... expected) {
        List<HostCalls.Call> calls = sinceMark();
        mark += calls.size();
        List<String> got = new ArrayList<>();
        for (HostCalls.Call c : calls) {
            String call = c.className + "." + c.method + " " + c.signature;
            // A call from any thread but this one (the engine's) is a fault, and shows as one.
            got.add(c.thread.equals(Thread.currentThread().getName()) ? call : call + " on " + c.thread);
        }
        List<String> want = new ArrayList<>();
        for (String e : expected)
            want.add(e + (e.endsWith("getSDPictures") ? " ()Ljava/lang/String;" : " ()V"));
        check(got.equals(want), what + (got.equals(want) ? "" : ": expected " + want + ", got " + got));
    }

    private List<File> picturesWritten() {
        List<File> out = new ArrayList<>();
        File[] files = pictures.listFiles();
        if (files != null) for (File f : files) if (f.isFile()) out.add(f);
        return out;
    }

    private void check(boolean ok, String what) {
        ++checks;
        if (!ok) ++failures;
        System.out.println((ok ? "ok   " : "FAIL ") + what);
    }

    private void fail(String what) {
        check(false, what);
    }

    private static double number(Object o) {
        return o instanceof Double ? (Double) o : Double.NaN;
    }

    private static boolean isFalse(Object o) {
        return Boolean.FALSE.equals(o);
    }

    private static void deleteTree(File f) {
        File[] kids = f.listFiles();
        if (kids != null) for (File k : kids) deleteTree(k);
        if (f.exists() && !f.delete()) throw new IllegalStateException("cannot clear " + f);
    }
}
