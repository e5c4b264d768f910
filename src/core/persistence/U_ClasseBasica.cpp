#include "U_ClasseBasica.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QMutex>
#include <QSet>
#include <QTime>

#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_EmailAlerta.h"
#include "U_VorstalException.h"

namespace {

void Gravar(TTipoLog Tipolog, const QString& Mensagem, bool Forcar, bool EscreveIndicadorHora,
            const QString& NomeArquivo, const QString& Path) {
    if (!Forcar) {
        // An unforced line writes nothing: it only prepares the day's folder and file, once a
        // day for each file (hot paths, such as an import's lines, log unforced alerts). The
        // day's folder is worked out again only when the day or the application folder changes;
        // the day is told by the clock against the next midnight, which costs no calendar work,
        // and a line for the same file as the last one prepared returns at once.
        static QMutex trava;
        static QSet<QString> preparados;
        static qint64 proximaMeiaNoite = 0;
        static QByteArray pastaAplicacao;
        static QString pastaDoDia;
        static QString ultimoNome;
        static QString ultimoPath;
        static bool ultimoPreparado = false;
        const qint64 agora = QDateTime::currentMSecsSinceEpoch();
        const QByteArray aplicacao = qgetenv("LEDRAVON_APP_DIR");
        QMutexLocker bloqueio(&trava);
        if (agora >= proximaMeiaNoite || aplicacao != pastaAplicacao || pastaDoDia.isEmpty()) {
            pastaDoDia = TLog::PastaDoDia();
            proximaMeiaNoite = QDate::currentDate().addDays(1).startOfDay().toMSecsSinceEpoch();
            pastaAplicacao = aplicacao;
            ultimoPreparado = false;
        }
        if (ultimoPreparado && NomeArquivo == ultimoNome && Path == ultimoPath)
            return;
        const QString chave = pastaDoDia + QLatin1Char('|') + NomeArquivo + QLatin1Char('|') + Path;
        if (!preparados.contains(chave)) {
            TLog log(NomeArquivo, Path);
            preparados.insert(chave);
        }
        ultimoNome = NomeArquivo;
        ultimoPath = Path;
        ultimoPreparado = true;
        return;
    }
    // Importers on several threads append to the same files: one line at a time.
    static QMutex escrita;
    const QMutexLocker bloqueio(&escrita);
    TLog log(NomeArquivo, Path);
    log.Versao = Aplicacao::Versao();
    log.GravarLog(Tipolog, Mensagem, Forcar, EscreveIndicadorHora);
}

}  // namespace

TClasseBasica::TClasseBasica(QObject* parent) : QObject(parent) {}

TClasseBasica::~TClasseBasica() = default;

void TClasseBasica::GravarLog(const QString& Mensagem) {
    Gravar(tlErro, Mensagem, true, true, QString(), QString());
}

void TClasseBasica::GravarLog(TTipoLog Tipolog, const QString& Mensagem, bool Forcar) {
    Gravar(Tipolog, Mensagem, Forcar, true, QString(), QString());
}

void TClasseBasica::GravarLog(TTipoLog Tipolog, const QString& Mensagem, bool Forcar,
                              const QString& NomeArquivo, const QString& Path) {
    Gravar(Tipolog, Mensagem, Forcar, true, NomeArquivo, Path);
}

void TClasseBasica::GravarLog(TTipoLog Tipolog, const QString& Mensagem, bool Forcar,
                              bool EscreveIndicadorHora, const QString& NomeArquivo) {
    Gravar(Tipolog, Mensagem, Forcar, EscreveIndicadorHora, NomeArquivo, QString());
}

void TClasseBasica::EnviarEmail(const QString& Assunto, const QString& EmailsDestinatarios,
                                const QStringList& CorpoEmail) {
    TArquivoIni ini;
    ini.SetCaminhoArquivo(Aplicacao::Pasta());
    ini.SetNomeArquivo(Aplicacao::NomeBase() + QStringLiteral(".ini"));
    ini.LerArquivoIni();
    const TParamEmailAlerta param = ini.ParamEmailAlerta();
    if (param.Servidor.isEmpty() || param.Usuario.isEmpty())
        throw EVorstalError(QStringLiteral("O e-mail de alerta não está configurado: preencha as "
                                           "chaves SERVIDOR, USUARIO e SENHA da seção "
                                           "[EMAILALERTA] do arquivo %1.")
                                .arg(ini.CaminhoArquivo() + ini.NomeArquivo()));
    EmailAlerta::TServidorEmail servidor;
    servidor.Servidor = param.Servidor;
    servidor.Usuario = param.Usuario;
    servidor.Senha = param.Senha;
    EmailAlerta::Enviar(servidor, Assunto, EmailsDestinatarios, CorpoEmail);
}
