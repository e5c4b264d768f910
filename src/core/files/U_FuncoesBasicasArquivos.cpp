// Debugging dumps, files, folders, processes and windows of FuncoesBasicas.
#include <malloc.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>

#include "U_ExameArquivoTexto.h"
#include "U_FuncoesBasicas.h"
#include "U_VorstalException.h"
#include "U_Win1252.h"

namespace {

// A file mask of the Windows kind ("*.sql", "NFe??.xml", "*.*") as a regular expression.
QRegularExpression MascaraParaExpressao(const QString& mascara) {
    // The general translation would demand a dot in the name; this mask must also match names
    // without one.
    if (mascara == QLatin1String("*.*"))
        return QRegularExpression(QStringLiteral("^.*$"));
    QString padrao = QStringLiteral("^");
    for (QChar c : mascara) {
        if (c == QLatin1Char('*'))
            padrao += QLatin1String(".*");
        else if (c == QLatin1Char('?'))
            padrao += QLatin1Char('.');
        else
            padrao += QRegularExpression::escape(QString(c));
    }
    padrao += QLatin1Char('$');
    return QRegularExpression(padrao);
}

// The file name of a process's program, from /proc/<pid>: the program file when it can be read,
// otherwise the first word of its command line.
QString ProgramaDoProcesso(const QString& pastaProcesso) {
    // Empty when the link cannot be read, as for another user's process. The command line
    // separates its words with NUL, so the text before the first one is the program.
    QString programa = QFileInfo(pastaProcesso + QLatin1String("/exe")).symLinkTarget();
    if (programa.isEmpty()) {
        QFile cmdline(pastaProcesso + QLatin1String("/cmdline"));
        if (cmdline.open(QIODevice::ReadOnly)) {
            const QByteArray conteudo = cmdline.read(4096);
            programa = QString::fromLocal8Bit(conteudo.left(conteudo.indexOf('\0')));
        }
    }
    // Linux adds this suffix to the link when the program file was removed or replaced while
    // running; left on, the name would not compare equal.
    const QLatin1String apagado(" (deleted)");
    if (programa.endsWith(apagado))
        programa.chop(apagado.size());
    return QFileInfo(programa).fileName();
}

}  // namespace

// ---- Debugging dumps ----------------------------------------------------------------------------

bool FuncoesBasicas::IDECarregado() {
    // Tells whether SQL debugging is switched on by the environment. Any text but blanks and "0"
    // turns it on, so "false" does too.
    const QByteArray valor = qgetenv("LEDRAVON_DEBUG_SQL").trimmed();
    return !valor.isEmpty() && valor != "0";
}

// Without strPath the dump goes to the SQL folder under the current directory. A folder that
// cannot be created throws, while a failure to open, write or commit returns false.
bool FuncoesBasicas::SaveSQLtoFileText(const QString& strSQL, const QString& strPath,
                                       const QString& strFile) {
    const QString pasta = strPath.isEmpty() ? QDir::currentPath() + QLatin1String("/SQL") : strPath;
    if (!QDir().mkpath(pasta))
        throw EVorstalError(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pasta));

    QStringList linhas;
    Split(QString(), strSQL, linhas);
    QByteArray conteudo;
    for (const QString& linha : linhas)
        conteudo += Win1252::Codificar(linha) + "\r\n";

    // QSaveFile writes beside the target and puts the new content in place only at commit, so a
    // failed write leaves an earlier dump intact.
    QSaveFile arquivo(QDir(pasta).filePath(strFile));
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;
    if (arquivo.write(conteudo) != conteudo.size()) {
        arquivo.cancelWriting();
        return false;
    }
    return arquivo.commit();
}

// ---- Interface handlers ------------------------------------------------------------------------

TGanchosInterface& FuncoesBasicas::Ganchos() {
    // One set of handlers for the whole process, made on the first call. It is returned by
    // reference so that the interface can fill it in; until then the handlers are empty and must
    // be tested before a call.
    static TGanchosInterface ganchos;
    return ganchos;
}

bool FuncoesBasicas::JanelaExiste(const QString& Classe, const QString& Janela) {
    // Throws instead of returning false, which would read as "no such window".
    if (!Ganchos().JanelaExiste)
        throw EVorstalError(QStringLiteral(
            "Não é possível procurar janelas: a interface do programa não está carregada."));
    return Ganchos().JanelaExiste(Classe, Janela);
}

bool FuncoesBasicas::JumpTo(const QString& aAdress) {
    if (!Ganchos().AbrirEndereco)
        throw EVorstalError(
            QStringLiteral("Não é possível abrir \"%1\": a interface do programa não está "
                           "carregada.")
                .arg(aAdress));
    return Ganchos().AbrirEndereco(aAdress);
}

// ---- Files and folders -------------------------------------------------------------------------

qint64 FuncoesBasicas::ContarLinhasArquivoTexto(const QString& FileName) {
    // Costs a full read of the file, and throws when it cannot be opened or read.
    return TExameArquivoTexto::Examinar(FileName).Linhas;
}

QString FuncoesBasicas::DeletarArquivo(const QString& NomeArquivo, const QString& Diretorio) {
    // An empty Diretorio means the current directory. Subfolders are not entered, and hidden files
    // are candidates too, so "*.*" takes them as well.
    const QDir pasta(Diretorio.isEmpty() ? QStringLiteral(".") : Diretorio);
    const QRegularExpression mascara = MascaraParaExpressao(NomeArquivo);
    const QStringList arquivos =
        pasta.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& nome : arquivos) {
        if (mascara.match(nome).hasMatch())
            QFile::remove(pasta.filePath(nome));
    }
    QThread::yieldCurrentThread();
    // The beep is optional: without an interface it is skipped, unlike the handlers above, which
    // throw.
    if (Ganchos().Bipe)
        Ganchos().Bipe();
    return QString();
}

bool FuncoesBasicas::AlterarAtributoArquivo(const QString& Arquivo, TAtributoArq Atributo) {
    // Hidden and system have no counterpart here; only read-only is applied.
    const bool somenteLeitura = Atributo == aSomenteLeitura || Atributo == aSomenteLeituraOculto ||
                                Atributo == aSomenteLeituraSistema ||
                                Atributo == aSomenteLeituraOcultoSistema;
    QFile arquivo(Arquivo);
    if (!arquivo.exists())
        return false;
    QFileDevice::Permissions permissoes = arquivo.permissions();
    const QFileDevice::Permissions escrita = QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                             QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // Read-only removes write permission from everyone, but undoing it gives it back to the owner
    // alone: mode 0664 becomes 0444 and then 0644.
    if (somenteLeitura)
        permissoes &= ~escrita;
    else
        permissoes |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    return arquivo.setPermissions(permissoes);
}

bool FuncoesBasicas::CriarPasta(const QString& Path) {
    // A blank path is refused here. mkpath creates missing parents as well and also returns true
    // when the folder already exists.
    if (Path.trimmed().isEmpty())
        return false;
    return QDir().mkpath(Path);
}

// ---- Processes and memory ----------------------------------------------------------------------

bool FuncoesBasicas::VerficarAplicativoEmExecucao(const QString& Nome) {
    // Each process is a folder of /proc named by its number; the other folders there are skipped.
    // The calling process is in the list too, so asking for the program's own name finds itself.
    const QDir proc(QStringLiteral("/proc"));
    const QStringList processos = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : processos) {
        bool numero = false;
        pid.toLongLong(&numero);
        if (!numero)
            continue;
        // A process that ended after the listing yields an empty name and is passed over. For a
        // script this is the interpreter's file name.
        const QString programa = ProgramaDoProcesso(proc.filePath(pid));
        if (!programa.isEmpty() && programa.compare(Nome, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void FuncoesBasicas::LiberarMemoriaLivre() {
    // Giving pages back costs the next allocations a fault each, so a loop that calls this per
    // row would spend more time refilling the heap than working: the heap is trimmed at most
    // twice a second, which still gives back what a long run frees.
    static QMutex trava;
    static QElapsedTimer ultimo;
    // The lock covers both the test and the restart of the timer, so threads arriving together
    // cause a single trim.
    const QMutexLocker bloqueio(&trava);
    // The timer is not valid before its first start, so the first call trims. After that, a call
    // at 499 ms does nothing and one at 500 ms trims again.
    if (!ultimo.isValid() || ultimo.elapsed() >= 500) {
        malloc_trim(0);
        ultimo.start();
    }
}

void FuncoesBasicas::TrimAppMemorySize() {
    // The lock taken in there is released on return, before events run, so an event handler may
    // call it again without blocking on itself.
    LiberarMemoriaLivre();
    // Pending events are handled inside this call, so their handlers can change the caller's
    // objects before it returns. Without an application object there are no events to process.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
