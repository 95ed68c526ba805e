// What every trainer page does alike. A trainer announces its end with the document
// event "trainer-end" ({failed}); the page then shows its #end offer with the button
// #restart, which starts the trainer again from a fresh page.
document.addEventListener('trainer-end', (event) => {
    const offer = document.getElementById('end');
    const message = document.getElementById('end-message');
    if (message) {
        message.textContent = event.detail.failed ? 'Тренажёр остановился из-за сбоя.'
                                                  : 'Работа закончена.';
    }
    const restart = document.getElementById('restart');
    restart.addEventListener('click', () => location.reload());
    offer.hidden = false;
    restart.focus();
});
