# Sourced: a class as an instructor sets it up, with real accounts (root only, else the test is
# skipped with status 77). Sets student1, student2, teacher, their group, the scratch folder
# `work` (removed at exit with the accounts) and `box`, the drop box (mode 3733, the
# instructors' group) in it; `as USER COMMAND...` runs a command as one of them.
if [ "$(id -u)" != 0 ] || ! command -v useradd >/dev/null; then
    echo "not root (or no useradd): the accounts cannot be made; skipping"
    exit 77
fi
tag=$$
student1=labs-s1-$tag student2=labs-s2-$tag teacher=labs-t-$tag group=labs-i-$tag
work=$(mktemp -d /tmp/labs-drop-box-XXXXXX)
chmod 755 "$work"
clean_up() {
    for user in "$student1" "$student2" "$teacher"; do userdel "$user" 2>/dev/null; done
    groupdel "$group" 2>/dev/null
    rm -rf "$work"
}
trap clean_up EXIT
groupadd "$group" && useradd -M -N "$student1" && useradd -M -N "$student2" &&
    useradd -M -N -G "$group" "$teacher" || { echo "cannot make the accounts; skipping"; exit 77; }
box=$work/results
# The instructor owns it; the group is the instructors', which every record takes.
mkdir "$box" && chown "$teacher:$group" "$box" && chmod 3733 "$box"
as() { user=$1; shift; setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups -- "$@"; }
