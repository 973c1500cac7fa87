package com.zelk.quillotop;

/** The activity's window events, as the shell reports them. */
public final class GameActivity {
    /** The window came to the foreground. */
    public native void onWindowChange();

    /** The window went to the background. */
    public native void onWindowChange1();
}
