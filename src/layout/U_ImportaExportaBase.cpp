/*
 * Reads a text file for an importer and writes one for an exporter, a line at a time.
 * ImportarArquivo examines the file, picks the decoder and passes the non-blank lines to
 * ProcessarLinha, which does nothing here, with one retry after the connection is up; then it
 * calls FinalizarImportacao. A std::exception on that path becomes an EVorstalError that names the
 * line. ExportarArquivo lends its file to EscreverLinha through FArquivo while GerarConteudo runs,
 * and replaces the target only if all went well. Other methods word the failures and look for
 * contributors outside the licence.
 */
#include "U_ImportaExportaBase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstring>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DialetoSQL.h"
#include "U_Espera.h"
#include "U_ExameArquivoTexto.h"
#include "U_Formatacao.h"
#include "U_FuncoesBasicas.h"
#include "U_LayoutBase.h"
#include "U_VorstalException.h"
#include "U_Win1252.h"

namespace {

const QString kPrefixo = QStringLiteral("[TImportaExportaBase] ");
// FalhaDeConexao recognises an abandoned reconnection by finding this text in the message, so
// whatever AguardarConexao throws must contain it unchanged.
const QString kSemReconexao =
    QStringLiteral("Não foi possível restabelecer a conexão com o servidor após ");
// A lost connection is reopened at most this many times, this far apart, before the import
// gives up on the line.
constexpr int kTentativasReconexao = 12;
constexpr int kIntervaloReconexao = 5000;

qint64 Agora() {
    // Started once, on the first call, and shared by all instances. Only differences between two
    // readings matter, so the starting point is irrelevant.
    static QElapsedTimer relogio = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return relogio.elapsed();
}

}  // namespace

TImportaExportaBase::TImportaExportaBase(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent),
      FDecodificador("windows-1252"),
      FCodificador("windows-1252") {
    // Qt may lack a codec asked for by name, and the coder is then invalid. Testing it here stops
    // the import or export before any text is converted.
    if (!FDecodificador.isValid() || !FCodificador.isValid())
        throw EVorstalError(
            QStringLiteral("A codificação windows-1252 não está disponível neste sistema."));
}

TImportaExportaBase::~TImportaExportaBase() = default;

void TImportaExportaBase::ProcessarLinha(const QString& /*Linha*/, qint64 /*NumLinha*/) {}

void TImportaExportaBase::ImportarArquivo() {
    const QString caminho = FCaminhoArquivo + FNomeArquivo;
    // Also false for a directory. This is thrown before the try, so nothing is renamed or logged.
    if (!QFileInfo(caminho).isFile())
        throw EVorstalAlert(kPrefixo +
                            QStringLiteral("O arquivo especificado não foi encontrado."));
    QElapsedTimer tempo;
    tempo.start();
    qint64 lidas = 0;
    // The line being processed, named by a failure; 0 outside the lines.
    qint64 linhaAtual = 0;
    // Zero means "no records" to RecusarSemRegistros, so a count left by an earlier file must not
    // survive. This method itself does not raise it.
    FRegistrosLidos = 0;
    QFile arquivo(caminho);
    try {
        GravarLog(tlMensagem, QStringLiteral("Antes de contar as linhas"), true);
        // The total, the test for an empty file and the encoding all come from this examination,
        // before the file is opened for reading.
        const TExameArquivoTexto exame = TExameArquivoTexto::Examinar(caminho);
        fTotalLinhasArquivo = exame.Linhas;
        GravarLog(
            tlMensagem,
            QStringLiteral("Depois de contar as linhas: ") + QString::number(fTotalLinhasArquivo),
            true);
        // Thrown inside the try, so an empty file is put aside under its "_Erro" name like one
        // that failed.
        if (!exame.ComTexto)
            throw EVorstalError(MensagemArquivoVazio(caminho));
        // A file saved in UTF-8 is read as such: as Windows-1252 its accents would be garbled.
        QStringDecoder utf8(QStringDecoder::Utf8);
        // The UTF-8 decoder is local and so starts fresh for this file.
        QStringDecoder& decodificador = exame.Utf8 ? utf8 : FDecodificador;
        if (exame.Utf8)
            GravarLog(tlAlerta,
                      kPrefixo + QStringLiteral("O arquivo \"%1\" está codificado em UTF-8, não em "
                                                "Windows-1252: foi lido como UTF-8.")
                                     .arg(caminho),
                      true);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw EVorstalError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                                    .arg(caminho, arquivo.errorString()));
        GravarLog(tlMensagem,
                  QString::number(fTotalLinhasArquivo) +
                      QStringLiteral(" Linhas. Início do processamento: ") +
                      DateTimeToStr(QDateTime::currentDateTime()),
                  true);
        // Counts physical lines, blank ones included, so that messages match what an editor shows.
        // With the second of three lines blank, ProcessarLinha receives numbers 1 and 3, and lidas
        // ends at 3.
        qint64 numero = 1;
        while (!arquivo.atEnd()) {
            // A line ends at LF or CR LF; a CR alone belongs to the line.
            QByteArray bytes = arquivo.readLine();
            // "A" CR LF becomes "A". A last line "A" CR without LF keeps its CR, as the inner test
            // is reached only after an LF.
            if (bytes.endsWith('\n')) {
                bytes.chop(1);
                if (bytes.endsWith('\r'))
                    bytes.chop(1);
            }
            // Cutting at LF never splits a character: in UTF-8 that byte does not occur inside a
            // multibyte sequence.
            const QString linha = decodificador.decode(bytes);
            ++lidas;
            if (!linha.trimmed().isEmpty()) {
                linhaAtual = numero;
                ProcessarComRetentativa(linha, numero);
                // Reached only on success. After an exception the number stays set for the
                // handler, while a failure in FinalizarImportacao is reported without a line.
                linhaAtual = 0;
            }
            // Outside the test above, so a long run of blank lines also keeps the window
            // responsive.
            RodarEventos();
            ++numero;
        }
        // Checked before FinalizarImportacao, so that a file read only in part is not finished as
        // if it were complete.
        if (arquivo.error() != QFileDevice::NoError)
            throw EVorstalError(QStringLiteral("Falha na leitura do arquivo \"%1\": %2")
                                    .arg(caminho, arquivo.errorString()));
        FinalizarImportacao();
        arquivo.close();
        // The elapsed milliseconds are added to midnight to get a clock form: 3,725,000 ms prints
        // as 01:02:05.
        GravarLog(tlMensagem,
                  QStringLiteral("Tempo total de processamento: ") +
                      QTime(0, 0).addMSecs(int(tempo.elapsed())).toString(u"hh:mm:ss") +
                      QStringLiteral(">> linhas processadas: ") + QString::number(lidas) +
                      QStringLiteral(" / ") + QString::number(fTotalLinhasArquivo) +
                      QStringLiteral(" >> registros recusados para o log de integração: ") +
                      QString::number(LinhasRecusadas()),
                  true);
    } catch (const std::exception& e) {
        // Closed before the rename, because Windows does not normally let an open file be renamed.
        arquivo.close();
        // Decides three things below: whether the file keeps its name, which message is given, and
        // whether the original error text moves into the detail.
        const bool perdida = FalhaDeConexao(e);
        // The file is put aside so that it is not imported again by accident; one the loss of
        // the connection stopped is to be imported again as it is.
        if (!perdida)
            QFile::rename(caminho, caminho + QStringLiteral("_Erro"));
        const QString mensagem =
            kPrefixo +
            ComLinha(perdida ? MensagemConexaoPerdida(LinhasConfirmadas()) : MensagemExcecao(e),
                     linhaAtual);
        const QString detalhe = QStringLiteral("Arquivo: ") + caminho +
                                (perdida ? QStringLiteral(". ") + MensagemExcecao(e) : QString());
        // A failure to write the log is swallowed, so that it cannot take the place of the
        // import's own error.
        try {
            GravarLog(tlErro, mensagem + QStringLiteral(" (") + detalhe + QLatin1Char(')'), true);
        } catch (...) {
        }
        throw EVorstalError(mensagem, detalhe);
    }
}

QString TImportaExportaBase::MensagemArquivoVazio(const QString& Arquivo) {
    return QStringLiteral("O arquivo \"%1\" está vazio: não há o que importar.")
        .arg(QFileInfo(Arquivo).fileName());
}

QString TImportaExportaBase::MensagemArquivoSemRegistros(const QString& Arquivo) {
    return QStringLiteral(
               "O arquivo \"%1\" não tem nenhum registro além do cabeçalho: não há o que importar.")
        .arg(QFileInfo(Arquivo).fileName());
}

void TImportaExportaBase::RecusarSemRegistros() const {
    // The path is joined as in ImportarArquivo, and the message keeps only the file name.
    if (FRegistrosLidos == 0)
        throw EVorstalError(MensagemArquivoSemRegistros(FCaminhoArquivo + FNomeArquivo));
}

bool TImportaExportaBase::FalhaDeConexao(const std::exception& e) {
    const QString texto = MensagemExcecao(e);
    // The loss can surface in three ways: as an exception the connection class recognises, as a
    // layout's message about its lost group, or as the reconnection given up here. The last two
    // are known only by their text.
    return TConexaoServidor::ConexaoPerdida(e) ||
           texto.contains(TLayoutBase::MensagemGrupoPerdido()) || texto.contains(kSemReconexao);
}

QString TImportaExportaBase::MensagemConexaoPerdida(qint64 Gravadas, const QString& Singular,
                                                    const QString& Plural) {
    QString gravado;
    // A negative count means the number of stored lines is unknown, so the message gives none.
    // Zero, one and more each have their own wording because the sentence changes with the number.
    if (Gravadas < 0)
        gravado = QStringLiteral("ficou gravado só o que foi confirmado antes da queda");
    else if (Gravadas == 0)
        gravado = QStringLiteral("nenhuma %1 do arquivo foi gravada").arg(Singular);
    else if (Gravadas == 1)
        gravado = QStringLiteral(
                      "ficou gravada 1 %1, confirmada antes da queda; as seguintes não "
                      "foram gravadas")
                      .arg(Singular);
    else
        gravado = QStringLiteral(
                      "ficaram gravadas as %1 %2 confirmadas antes da queda; as "
                      "seguintes não foram gravadas")
                      .arg(Gravadas)
                      .arg(Plural);
    return QStringLiteral("A conexão com o servidor caiu e a importação foi interrompida: ") +
           gravado + QStringLiteral(". Importe o arquivo novamente.");
}

QString TImportaExportaBase::ComLinha(const QString& Mensagem, qint64 NumLinha) {
    if (NumLinha <= 0 || Mensagem.startsWith(QLatin1String("Linha ")) ||
        Mensagem.contains(QStringLiteral("Linha(") + QString::number(NumLinha) + QLatin1Char(')')))
        return Mensagem;
    return QStringLiteral("Linha ") + QString::number(NumLinha) + QStringLiteral(": ") + Mensagem;
}

QString TImportaExportaBase::ContribuinteForaDaLicenca(TConexaoServidor* Conexao,
                                                       const QStringList& Contribuintes,
                                                       bool SoOutraLicenca) const {
    QStringList literais;
    // Blank codes are dropped. The others get parentheses of their own because VALUES takes one
    // row per code: two codes make two rows.
    for (const QString& c : Contribuintes)
        if (!c.trimmed().isEmpty())
            literais << QStringLiteral("(") + TDialetoSQL::Texto(c.trimmed()) + QStringLiteral(")");
    // Works on trimmed codes, so "12" and "12 " count as one.
    literais.removeDuplicates();
    // An empty result means that no code is outside the licence. Returning here also avoids a
    // VALUES list without rows, which is invalid SQL, and needs no connection.
    if (literais.isEmpty())
        return QString();
    if (!Conexao)
        throw EVorstalError(kPrefixo + QStringLiteral("Sem conexão com o banco de dados."));
    const QString licenca = TDialetoSQL::Texto(fcnpj_licenca.trimmed());
    const QString lista =
        QStringLiteral("(VALUES ") + literais.join(QLatin1Char(',')) + QStringLiteral(") x(cod)");
    // The join finds only codes registered under another licence, and IS DISTINCT FROM counts a
    // null licence as another. NOT EXISTS also finds codes that are not registered at all. With A
    // under this licence, B under another and C unregistered, the first form can return only B;
    // the second finds B and C and returns B, the first in order.
    const QString sql = SoOutraLicenca
                            ? QStringLiteral("SELECT x.cod FROM ") + lista +
                                  QStringLiteral(
                                      " JOIN tab_fcontribuinte c ON c.cod_fcontribuinte = x.cod "
                                      "WHERE c.cnpj_licenca IS DISTINCT FROM ") +
                                  licenca + QStringLiteral(" ORDER BY 1 LIMIT 1")
                            : QStringLiteral("SELECT x.cod FROM ") + lista +
                                  QStringLiteral(
                                      " WHERE NOT EXISTS (SELECT 1 FROM tab_fcontribuinte c WHERE "
                                      "c.cod_fcontribuinte = x.cod AND c.cnpj_licenca = ") +
                                  licenca + QStringLiteral(") ORDER BY 1 LIMIT 1");
    TClientDataSet ds;
    Conexao->AbrirSQL(sql, ds);
    return ds.Active() && !ds.IsEmpty() ? ds.Fields(0)->AsString().trimmed() : QString();
}

void TImportaExportaBase::ConferirContribuinteDaLicenca(TConexaoServidor* Conexao,
                                                        const QString& Contribuinte) const {
    const QString codigo = Contribuinte.trimmed();
    // An empty code is refused here explicitly, because ContribuinteForaDaLicenca ignores blanks
    // and would report nothing.
    if (codigo.isEmpty() || !ContribuinteForaDaLicenca(Conexao, {codigo}).isEmpty())
        throw EVorstalError(MensagemContribuinteForaDaLicenca(codigo));
}

void TImportaExportaBase::ProcessarComRetentativa(const QString& Linha, qint64 NumLinha) {
    // Whatever the std::exception, the same line is processed again, so ProcessarLinha must bear a
    // second call for a line it left half done. The first error is dropped; the second is the one
    // reported.
    try {
        ProcessarLinha(Linha, NumLinha);
        return;
    } catch (const std::exception&) {
        // Once more, with the connection up; a second failure ends the import.
    }
    // Returns at once if the connection is up, so a plain data error is retried without waiting.
    // If the server stays away, this throws and the line is not tried again.
    AguardarConexao();
    ProcessarLinha(Linha, NumLinha);
}

void TImportaExportaBase::AguardarConexao() {
    if (!FConexaoServidor)
        return;
    int falhas = 0;
    while (!FConexaoServidor->Conectado()) {
        try {
            FConexaoServidor->AbrirConexao();
        } catch (const std::exception& e) {
            GravarLog(
                tlErro,
                QStringLiteral("Falha na conexão com o servidor. Erro:  ") + MensagemExcecao(e),
                true);
            // Throws on the twelfth failure without another pause, so twelve failed attempts are
            // separated by eleven pauses.
            if (++falhas >= kTentativasReconexao)
                throw EVorstalError(kSemReconexao +
                                    QStringLiteral("%1 tentativas.").arg(kTentativasReconexao));
        }
        Espera::Pausar(kIntervaloReconexao);
    }
}

void TImportaExportaBase::RodarEventos() {
    // The calling window repaints its progress; at most every 20 ms.
    const qint64 agora = Agora();
    // A negative mark means that events have not run yet, so the first call goes through. With the
    // last run at 100, a call at 115 returns and one at 120 proceeds.
    if (FUltimosEventos >= 0 && agora - FUltimosEventos < 20)
        return;
    // Stored before the events run, so a handler that gets back here within the interval returns
    // at once.
    FUltimosEventos = agora;
    // Without an application object there are no events to process, and the import goes on.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// ---------------------------------------------------------------------------------------------
// Export

void TImportaExportaBase::ExportarArquivo() {
    PrepararExportacao();
    // Put together after PrepararExportacao, so that a name or directory set there is taken into
    // account.
    const QString caminho = FCaminhoArquivo + FNomeArquivo;
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // export leaves an earlier file of that name untouched.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw EVorstalError(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
                                .arg(caminho, arquivo.errorString()));
    // Points to a local object, so it has to be null again on both ways out. EscreverLinha uses
    // that null to refuse a call made outside an export.
    FArquivo = &arquivo;
    try {
        GerarConteudo();
    } catch (...) {
        FArquivo = nullptr;
        // Discards what was written so far; the exception then goes on to the caller unchanged.
        arquivo.cancelWriting();
        throw;
    }
    FArquivo = nullptr;
    if (!arquivo.commit())
        throw EVorstalError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                .arg(caminho, arquivo.errorString()));
}

void TImportaExportaBase::EscreverLinha(const QString& Linha) {
    if (!FArquivo)
        throw EVorstalError(kPrefixo + QStringLiteral("Nenhum arquivo aberto para gravação."));
    const QByteArray bytes = CodificarLinha(Linha);
    // Lines end in a lone LF. A short write counts as a failure, so a truncated line cannot go
    // unnoticed.
    if (FArquivo->write(bytes) != bytes.size() || !FArquivo->putChar('\n'))
        throw EVorstalError(kPrefixo + QStringLiteral("Falha na gravação do arquivo: ") +
                            FArquivo->errorString());
}

QByteArray TImportaExportaBase::CodificarLinha(const QString& Texto) {
    QByteArray bytes = FCodificador.encode(Texto);
    // Text without a SUB byte, the usual case, is returned after this single scan.
    if (!std::memchr(bytes.constData(), 0x1A, std::size_t(bytes.size())))
        return bytes;
    // The encoder writes SUB for a character outside the code page; the files want "?". One
    // byte per character: the SUB bytes that stand for no SUB character are replaced.
    if (bytes.size() != Texto.size())
        return Win1252::Codificar(Texto);
    // With equal sizes, index i is the same character in both, so the source tells a real SUB from
    // a substitute. "5 Ω" comes out as "5 ?", while a U+001A present in the text stays as it is.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == 0x1A && Texto[i] != QChar(0x1A))
            bytes[i] = '?';
    return bytes;
}
