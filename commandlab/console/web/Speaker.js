// The PC speaker as a square wave through Web Audio. Browsers allow sound only after
// the user has done something, so the audio starts with the first key; the page's mute
// switch silences it.

const kSpeakerVolume = 0.08;

class Speaker {
    constructor(muteSwitch) {
        this.audio = null;
        this.oscillator = null;
        this.muteSwitch = muteSwitch;
        if (muteSwitch) {
            muteSwitch.addEventListener('click', () => {
                const muted = muteSwitch.getAttribute('aria-pressed') !== 'true';
                muteSwitch.setAttribute('aria-pressed', String(muted));
                if (muted) {
                    this.stop();
                }
            });
        }
    }

    muted() {
        return this.muteSwitch !== null && this.muteSwitch.getAttribute('aria-pressed') === 'true';
    }

    // Called on every key: the first one is the gesture that lets the page sound.
    allow() {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!this.audio && Context) {
            this.audio = new Context();
        }
        if (this.audio && this.audio.state === 'suspended') {
            this.audio.resume();
        }
    }

    start(hertz) {
        this.stop();
        if (!this.audio || this.muted()) {
            return;
        }
        const gain = this.audio.createGain();
        gain.gain.value = kSpeakerVolume;
        gain.connect(this.audio.destination);
        const oscillator = this.audio.createOscillator();
        oscillator.type = 'square';
        oscillator.frequency.value = hertz;
        oscillator.connect(gain);
        oscillator.onended = () => gain.disconnect();
        oscillator.start();
        this.oscillator = oscillator;
    }

    stop() {
        if (this.oscillator) {
            this.oscillator.stop();
            this.oscillator.disconnect();
            this.oscillator = null;
        }
    }
}
