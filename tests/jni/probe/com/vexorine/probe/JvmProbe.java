package com.vexorine.probe;

import java.io.File;
import java.lang.reflect.Field;
import java.net.URL;
import java.net.URLClassLoader;

/**
 * The embedded-JVM tests' hands on the Java side. The host classes are loaded by a class loader of
 * their own, not from the class path, as an Android app's classes are.
 */
public final class JvmProbe {
    private static Class<?> hostCalls;

    private JvmProbe() {}

    /** Loads the host classes from dir; returns a new activity object. */
    public static Object loadHost(String dir) throws Exception {
        URLClassLoader loader = new URLClassLoader(new URL[] {new File(dir).toURI().toURL()},
                                                   JvmProbe.class.getClassLoader());
        hostCalls = loader.loadClass("com.vexorine.host.HostCalls");
        return loader.loadClass("com.vexorine.salon.SalonActivity").getDeclaredConstructor().newInstance();
    }

    /** One "class method signature thread" line per host call so far. */
    public static String calls() throws Exception {
        return (String) hostCalls.getMethod("describe").invoke(null);
    }

    /** Forgets the calls and puts the host's answers back to their defaults. */
    public static void reset() throws Exception {
        hostCalls.getMethod("clear").invoke(null);
        hostCalls.getMethod("resetPictures").invoke(null);
        set("failOn", "");
        set("pictureStem", "vexorine-");
        field("answerNull").setBoolean(null, false);
    }

    /** Sets one of the host's String settings (pictureFolder, pictureStem, failOn). */
    public static void set(String name, String value) throws Exception {
        field(name).set(null, value);
    }

    public static void answerNull(boolean on) throws Exception {
        field("answerNull").setBoolean(null, on);
    }

    public static boolean liveThreadNamed(String name) {
        for (Thread t : Thread.getAllStackTraces().keySet()) if (t.getName().equals(name)) return true;
        return false;
    }

    private static Field field(String name) throws Exception {
        return hostCalls.getField(name);
    }
}
