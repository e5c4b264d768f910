#include "U_Log.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include "U_Aplicacao.h"
#include "U_SigiloSQL.h"
#include "U_VorstalException.h"
#include "U_Win1252.h"

namespace {

constexpr QFileDevice::Permissions kSoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The log holds the statements that failed: its folders are the owner's alone.
void CriarPasta(const QString& pai, const QString& nome) {
    QDir dir(pai);
    if (dir.exists(nome))
        return;
    if (!dir.mkdir(nome, kSoDono | QFileDevice::ExeOwner) && !dir.exists(nome))
        throw EVorstalError(
            QStringLiteral("Não foi possível criar a pasta de log %1.").arg(dir.filePath(nome)));
}

// Line breaks inside a message end with CR LF like every other line.
QString QuebrasCRLF(QString texto) {
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    texto.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return texto;
}

}  // namespace

QString PalavraTipoLog(TTipoLog Tipolog) {
    switch (Tipolog) {
        case tlErro:
            return QStringLiteral("[ERRO]:");
        case tlAlerta:
            return QStringLiteral("[ALERTA]:");
        case tlMensagem:
            return QStringLiteral("[MENSAGEM]:");
    }
    return QString();
}

QString TLog::PastaDoDia() {
    return Aplicacao::Pasta() + QStringLiteral("Log/") +
           QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('/');
}

TLog::TLog(const QString& NomeArquivo, const QString& Path) {
    const QString dia = PastaDoDia();
    const QString nome =
        NomeArquivo.isEmpty() ? Aplicacao::NomeExecutavel() + QStringLiteral(".log") : NomeArquivo;
    if (Path.isEmpty()) {
        arquivo_ = dia + nome;
    } else {
        arquivo_ = Path;
        if (!arquivo_.endsWith(QLatin1Char('/')))
            arquivo_ += QLatin1Char('/');
        arquivo_ += nome;
    }

    // A new file is created owner-only.
    constexpr QIODevice::OpenMode kModo =
        QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered;
    aberto_ = std::make_unique<QFile>(arquivo_);
    // A file of today's folder that opens tells the folders are there (the common case: a
    // line of a run that has written before), without asking for the folder first.
    if (Path.isEmpty() && aberto_->open(kModo, kSoDono))
        return;
    // Today's folder lies inside Log: when it is there, so is Log.
    if (!QFileInfo::exists(dia)) {
        const QString pastaLog = Aplicacao::Pasta() + QStringLiteral("Log");
        CriarPasta(Aplicacao::Pasta(), QStringLiteral("Log"));
        CriarPasta(pastaLog, QDir(dia).dirName());
    }
    if (!aberto_->open(kModo, kSoDono))
        throw EVorstalError(
            QStringLiteral("Não foi possível abrir o arquivo de log %1.").arg(arquivo_),
            aberto_->errorString());
}

TLog::~TLog() = default;

void TLog::GravarLog(TTipoLog Tipolog, const QString& Mensagem, bool Forcar,
                     bool EscreveIndicadorHora) {
    // The constructor's file, else the file opened again; closed when the line is written.
    std::unique_ptr<QFile> arquivo = std::move(aberto_);
    if (!arquivo) {
        arquivo = std::make_unique<QFile>(arquivo_);
        if (!arquivo->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            throw EVorstalError(
                QStringLiteral("Não foi possível abrir o arquivo de log %1.").arg(arquivo_),
                arquivo->errorString());
    }
    if (!Forcar && !ForcaLog)
        return;

    QString linha;
    if (EscreveIndicadorHora) {
        linha = QLatin1Char('[') + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) +
                QStringLiteral("][") + Versao + QLatin1Char(']') + PalavraTipoLog(Tipolog) +
                QLatin1Char(' ');
    }
    // A failed statement's text may carry a password digest.
    linha += QuebrasCRLF(SigiloSQL::Mascarar(Mensagem)) + QStringLiteral("\r\n");

    // One write call per line, so lines of programs sharing the file do not mix.
    const QByteArray bytes = Win1252::Codificar(linha);
    if (arquivo->write(bytes) != bytes.size() || !arquivo->flush())
        throw EVorstalError(
            QStringLiteral("Não foi possível gravar no arquivo de log %1.").arg(arquivo_),
            arquivo->errorString());
}
