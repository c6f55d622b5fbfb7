// The game's test-only native entry points: start it headless, step it, read its state.
package org.sparklehome.test;

public final class GameDriver {
    private GameDriver() {}

    public static native void start(int width, int height, String dataDir, String assetDir);
    public static native void stop();
    public static native void step(int frames);
    public static native String[] takeLog();
    public static native boolean bridge(String operation, String argument);
    public static native boolean checkRewardedVideoClosed();
    public static native boolean storedBool(String key);
    public static native float storedFloat(String key);
    public static native float sceneScaleX();
    public static native float sceneScaleY();
    public static native String writablePath();
}
