// The record of an attempt, offered for download at the end. A trainer sends it with the
// document event "trainer-record" ({text, trainer, student}); the page's link
// #save-record then saves it as TRAINER-STUDENT-DATE.jsonl, one line as the desktop
// trainers append it to their results files.
document.addEventListener('trainer-record', (event) => {
    const {text, trainer, student} = event.detail;
    const link = document.getElementById('save-record');
    const day = new Date().toISOString().slice(0, 10);
    const who = (student || 'student').replace(/[\/\\:*?"<>|\x00-\x1f]/g, '_');
    link.href = URL.createObjectURL(new Blob([text], {type: 'application/x-ndjson'}));
    link.download = `${trainer}-${who}-${day}.jsonl`;
    link.hidden = false;
});
