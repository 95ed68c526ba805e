// The page's worker: the check's program, loaded here so that a long check never stops the page.
// It says 'ready' when the program has started, then checks each list of files it is sent.
'use strict';
var Module = {
    onRuntimeInitialized() {
        postMessage({type: 'ready'});
    },
};
importScripts('check-core.js', 'check.js');
onmessage = (event) => checkRecordFiles(Module, event.data.files, (message) => postMessage(message));
