package com.vexorine.host;

import java.io.File;
import java.util.ArrayList;
import java.util.List;

/** What the native side asked of the host, in order, and how the host answers. Shared by the host classes. */
public final class HostCalls {
    public static final class Call {
        public final String className;
        public final String method;
        public final String signature;
        public final long frame;
        public final String thread;

        Call(String className, String method, String signature, long frame, String thread) {
            this.className = className;
            this.method = method;
            this.signature = signature;
            this.frame = frame;
            this.thread = thread;
        }

        @Override
        public String toString() {
            return className + "." + method + " " + signature;
        }
    }

    private static final List<Call> calls = new ArrayList<>();
    /** The frame the driver is in; stamped on every call. */
    public static volatile long frame;
    /** Folder that getSDPictures hands out picture files in. */
    public static volatile String pictureFolder = System.getProperty("java.io.tmpdir");
    /** Name part of each picture file (before its number). */
    public static volatile String pictureStem = "vexorine-";
    /** When set, getSDPictures answers null. */
    public static volatile boolean answerNull;
    /** A method of this name throws instead of answering. */
    public static volatile String failOn = "";
    private static int pictures;

    private HostCalls() {}

    /**
     * Records a call of the host method that calls this, under the bridge's name of its class
     * ("helper", "activity"): the method's name and its descriptor as the JVM resolved it.
     */
    public static void record(String className) {
        StackWalker.StackFrame caller = StackWalker.getInstance().walk(s -> s.skip(1).findFirst()).orElseThrow();
        String method = caller.getMethodName();
        synchronized (HostCalls.class) {
            calls.add(new Call(className, method, caller.getDescriptor(), frame, Thread.currentThread().getName()));
        }
        if (method.equals(failOn)) throw new IllegalStateException("host asked to fail in " + method);
    }

    public static synchronized List<Call> calls() {
        return new ArrayList<>(calls);
    }

    public static synchronized void clear() {
        calls.clear();
    }

    /** One line per call: "class method signature thread". */
    public static synchronized String describe() {
        StringBuilder out = new StringBuilder();
        for (Call c : calls) out.append(c.className).append(' ').append(c.method).append(' ').append(c.signature)
                .append(' ').append(c.thread).append('\n');
        return out.toString();
    }

    /** The next picture path; its folder is made so the native side can write there. */
    public static synchronized String nextPicture() {
        if (answerNull) return null;
        File folder = new File(pictureFolder);
        folder.mkdirs();
        return new File(folder, pictureStem + String.format("%04d", ++pictures) + ".png").getPath();
    }

    public static synchronized void resetPictures() {
        pictures = 0;
    }
}
