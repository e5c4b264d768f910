/*
 * Works the queued SPED requests of tab_agendamento_sped one at a time. TrabalharFila first ends
 * rows left in "1" by a lost runner, then has ProcessarProximo claim rows until none waits. A
 * claimed row passes through Trabalhar, which turns it into the writer's input, Gerar, which
 * produces and zips the file, and Guardar, which stores it; errors on the way end in Falhar. The
 * control session carries claims, locks and status changes, while the work connection reads the
 * request and serves the writer, so a status can change during the writer's transaction.
 */
#include "U_FilaArquivoSped.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ErroServidor.h"
#include "U_Field.h"
#include "U_GeradorArquivoSped.h"
#include "U_PastasTemporariasExecutor.h"
#include "U_SessaoPq.h"
#include "U_VorstalException.h"
#include "U_ZipArquivo.h"

namespace {

// Raised by the progress callback when the user cancelled the request.
struct TCancelamentoSped {};

// Claim, recovery and unlock must all build the lock from this same first key, or one would not
// see the other's lock.
QString Classe() {
    return QString::number(TFilaArquivoSped::ClasseBloqueio);
}

// A missing field, a null and 1899-12-30, the zero of Delphi dates, all come back as an invalid
// QDate. A date-time loses its time: 2024-01-31 10:00 gives 2024-01-31.
QDate DataDe(const TField* f) {
    if (f == nullptr || f->IsNull())
        return QDate();
    const QVariant v = f->Value();
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    return d == QDate(1899, 12, 30) ? QDate() : d;
}

}  // namespace

// Opens nothing: GarantirControle creates the control session on first use. Conexao is kept as a
// bare pointer and must outlive this object.
TFilaArquivoSped::TFilaArquivoSped(TConexaoServidor* Conexao, const QString& ConnInfoControle)
    : conexao_(Conexao), connInfoControle_(ConnInfoControle) {}

// Defaulted here because the header only declares TSessaoPq, and unique_ptr needs the full type to
// delete it.
TFilaArquivoSped::~TFilaArquivoSped() = default;

void TFilaArquivoSped::Registrar(TTipoLog Tipo, const QString& Mensagem) const {
    if (OnLog)
        OnLog(Tipo, Mensagem);
}

void TFilaArquivoSped::GarantirControle() {
    if (!controle_)
        controle_ = std::make_unique<TSessaoPq>(connInfoControle_);
}

// Must not run while this object is working a request: PostgreSQL grants a session an advisory
// lock it already holds, so the request in progress would be taken for an interrupted one.
int TFilaArquivoSped::RecuperarInterrompidos() {
    GarantirControle();
    const QStringList ids = controle_->Linhas(
        QStringLiteral("select id_agendamento_sped from tab_agendamento_sped "
                       "where flg_status_processamento = '1' order by id_agendamento_sped"));
    int n = 0;
    for (const QString& id : ids) {
        // The try variant does not wait: "t" means no other session holds the row's lock, anything
        // else that a runner is still at work on it.
        if (controle_->Valor(
                QStringLiteral("select pg_try_advisory_lock(%1, $1::int)").arg(Classe()), {id}) !=
            QLatin1String("t"))
            continue;
        // The status is tested again because the row may have ended between the listing and the
        // lock.
        controle_->Executar(
            QStringLiteral("update tab_agendamento_sped set flg_status_processamento = '3', "
                           "des_status_processamento = $2 where id_agendamento_sped = $1 "
                           "and flg_status_processamento = '1'"),
            {id, TextoInterrompido()});
        controle_->Valor(QStringLiteral("select pg_advisory_unlock(%1, $1::int)").arg(Classe()),
                         {id});
        Registrar(tlErro, QStringLiteral("Arquivo SPED %1: processamento interrompido.").arg(id));
        ++n;
    }
    return n;
}

// Returns true for a claimed row even when it failed or was cancelled, so the caller goes on to
// the next one.
bool TFilaArquivoSped::ProcessarProximo() {
    GarantirControle();
    controle_->Executar(QStringLiteral("begin"));
    QString id;
    try {
        // Skipping locked rows lets several runners claim side by side: with 7 and 8 waiting, one
        // takes 7 and another, arriving before the first commits, takes 8.
        id = controle_->Valor(
            QStringLiteral("update tab_agendamento_sped set flg_status_processamento = '1', "
                           "des_status_processamento = 'Em processamento.' "
                           "where id_agendamento_sped = (select id_agendamento_sped from "
                           "tab_agendamento_sped where flg_status_processamento = '0' "
                           "order by id_agendamento_sped for update skip locked limit 1) "
                           "and flg_status_processamento = '0' returning id_agendamento_sped"));
        // Taken before the commit that makes "1" visible; otherwise another runner's recovery
        // could find the row in "1" with its lock free and end it as interrupted.
        if (!id.isEmpty())
            controle_->Valor(QStringLiteral("select pg_advisory_lock(%1, $1::int)").arg(Classe()),
                             {id});
        controle_->Executar(QStringLiteral("commit"));
    } catch (...) {
        // Drops the session instead of reusing it with a half-done claim; the next
        // GarantirControle builds a new one.
        controle_.reset();
        throw;
    }
    if (id.isEmpty())
        return false;
    Registrar(tlMensagem, QStringLiteral("Arquivo SPED %1: geração iniciada.").arg(id));
    try {
        Trabalhar(id.toLongLong());
    } catch (const std::exception& e) {
        Falhar(id.toLongLong(), MensagemExcecao(e));
    }
    // Leaves no transaction of this request open for the next one. An error here is swallowed
    // because the row's outcome has already been settled.
    try {
        if (conexao_->InTransaction())
            conexao_->RollBackTransaction();
    } catch (const std::exception&) {
    }
    // Released only after the final status is written, so the row is not seen in "1" without its
    // lock.
    controle_->Valor(QStringLiteral("select pg_advisory_unlock(%1, $1::int)").arg(Classe()), {id});
    return true;
}

int TFilaArquivoSped::TrabalharFila() {
    RecuperarInterrompidos();
    int n = 0;
    while (ProcessarProximo())
        ++n;
    return n;
}

// Motivo comes without the TextoFalha prefix, which is added here for both the log and the row.
void TFilaArquivoSped::Falhar(qint64 Id, const QString& Motivo) {
    const QString texto = TextoFalha() + Motivo;
    Registrar(tlErro, QStringLiteral("Arquivo SPED %1: %2").arg(Id).arg(texto));
    // The test on "1" keeps a status the user set meanwhile from being overwritten by the failure.
    controle_->Executar(
        QStringLiteral("update tab_agendamento_sped set flg_status_processamento = '3', "
                       "des_status_processamento = $2 where id_agendamento_sped = $1 "
                       "and flg_status_processamento = '1'"),
        {QString::number(Id), texto});
}

// Once true, the answer stays true without further queries until Gerar resets it for the next
// request.
bool TFilaArquivoSped::Cancelado(qint64 Id, bool Agora) {
    if (cancelado_)
        return true;
    // With calls at 0, 400 and 1100 ms, the row is read at 0 and 1100; the one at 400 answers
    // false from the earlier look.
    if (!Agora && ultimaVista_.isValid() && ultimaVista_.elapsed() < 1000)
        return false;
    ultimaVista_.start();
    cancelado_ = controle_->Valor(QStringLiteral("select flg_status_processamento from "
                                                 "tab_agendamento_sped where "
                                                 "id_agendamento_sped = $1"),
                                  {QString::number(Id)}) != QLatin1String("1");
    return cancelado_;
}

void TFilaArquivoSped::Trabalhar(qint64 Id) {
    TClientDataSet ds;
    conexao_->AbrirSQL(QStringLiteral("select * from tab_agendamento_sped where "
                                      "id_agendamento_sped = %1")
                           .arg(Id),
                       ds);
    // Ends the transaction left by the read, so the writer does not start inside it; the fields
    // are taken from ds from here on.
    if (conexao_->InTransaction())
        conexao_->RollBackTransaction();
    if (ds.IsEmpty())
        throw EVorstalError(QStringLiteral("agendamento não encontrado."));
    const auto texto = [&ds](const char* c) {
        return ds.FieldByName(QString::fromLatin1(c))->AsString().trimmed();
    };
    TEntradaGeradorSped e;
    e.TipoArquivo = texto("FLG_TIPO_ARQ_SPED");
    e.DataInicial = DataDe(ds.FieldByName(QStringLiteral("DTA_INICIO_ESCRITA")));
    e.DataFinal = DataDe(ds.FieldByName(QStringLiteral("DTA_FINAL_ESCRITA")));
    e.Contribuinte = texto("COD_FCONTRIBUINTE");
    e.Contabilista = texto("COD_FCONTABILISTA");
    e.Versao = texto("NUM_VERSAO_ARQ_SPED");
    e.CnpjLicenca = texto("CNPJ_LICENCA");
    if (e.TipoArquivo == QLatin1String("PC")) {
        e.TipoEscrituracao = texto("FLG_TIPO_ESCRITURACAO");
        e.TipoSituacaoEspecial = texto("FLG_TIPO_SITUACAO");
        e.NumReciboAnterior = texto("NUM_RECIBO_RETIFICACAO");
    } else if (e.TipoArquivo == QLatin1String("II") || e.TipoArquivo == QLatin1String("IF")) {
        e.Estabelecimento = texto("COD_FESTABELECIMENTO");
        // For "II" and "IF" this value comes from FLG_TIPO_SITUACAO, the column that fills
        // TipoSituacaoEspecial for "PC".
        e.TipoEscrituracao = texto("FLG_TIPO_SITUACAO");
        e.Perfil = texto("PERFIL_CONTRIBUINTE");
        e.DataInventario = DataDe(ds.FieldByName(QStringLiteral("DTA_INVENTARIO")));
        e.MotivoInventario = texto("FLG_MOTIVO_INVENTARIO");
        e.DataInventario2 = DataDe(ds.FieldByName(QStringLiteral("DTA_INVENTARIO2")));
        e.MotivoInventario2 = texto("FLG_MOTIVO_INVENTARIO2");
    } else {
        throw EVorstalError(QStringLiteral("tipo de arquivo SPED não suportado: ") + e.TipoArquivo);
    }
    // The file name is the row's: its base name only, so no row writes outside the folder.
    const QString nome = texto("DES_ARQUIVO");
    // The test for ".." looks anywhere in the name, so "efd..txt" is refused as well.
    if (nome.isEmpty() || nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) ||
        nome.contains(QLatin1String("..")))
        throw EVorstalError(QStringLiteral("nome de arquivo inválido: ") + nome);
    Gerar(Id, e, nome);
}

void TFilaArquivoSped::Gerar(qint64 Id, const TEntradaGeradorSped& Entrada,
                             const QString& NomeArquivo) {
    std::unique_ptr<TGeradorArquivoSped> gerador = RegistroGeradorSped::Criar();
    if (!gerador) {
        // Falhar adds the prefix itself, so it is cut from the ready-made text to avoid showing it
        // twice.
        Falhar(Id, TextoSemGerador().mid(TextoFalha().size()));
        return;
    }
    // The folder is removed when this object goes out of scope, on the early returns and
    // exceptions too.
    QTemporaryDir pasta(PastasTemporariasExecutor::Modelo());
    if (!pasta.isValid())
        throw EVorstalError(QStringLiteral("pasta temporária indisponível."));
    const QString caminho = QDir(pasta.path()).filePath(NomeArquivo);
    // Both are reset per request: a cancel seen on the previous one must not stop this one, and
    // the invalid timer makes the first check query the row at once.
    cancelado_ = false;
    ultimaVista_.invalidate();
    const auto cancelado = [this, Id]() { return Cancelado(Id); };
    // The thrown type does not derive from std::exception, so a handler for that type inside the
    // writer does not swallow the cancel.
    const auto progresso = [this, Id](int) {
        if (Cancelado(Id))
            throw TCancelamentoSped{};
    };
    try {
        gerador->Gerar(Entrada, conexao_, caminho, progresso, cancelado);
    } catch (const TCancelamentoSped&) {
        cancelado_ = true;
    } catch (const std::exception&) {
        // Once the cancel was seen, what the writer raised is the interrupted run.
        if (!cancelado_)
            throw;
    }
    // Also covers a writer that saw the cancel and simply returned; whatever it wrote is dropped
    // with the folder.
    if (cancelado_) {
        Registrar(tlMensagem, QStringLiteral("Arquivo SPED %1: cancelado pelo usuário.").arg(Id));
        return;
    }
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EVorstalError(QStringLiteral("o gerador não produziu o arquivo."));
    const QByteArray zip = ZipArquivo::ZiparUmArquivo(arquivo.readAll(), NomeArquivo);
    arquivo.close();
    // The file is kept; what it lacks is named in the request, to be completed in the registers
    // before the file is sent.
    const QString texto =
        TextoSucesso(gerador->DadosAusentes(), gerador->ForaDoArquivo(), gerador->Pendencias());
    if (!Guardar(Id, zip, texto)) {
        Registrar(tlMensagem, QStringLiteral("Arquivo SPED %1: cancelado pelo usuário.").arg(Id));
        return;
    }
    Registrar(tlMensagem, QStringLiteral("Arquivo SPED %1: %2").arg(Id).arg(texto));
}

bool TFilaArquivoSped::Guardar(qint64 Id, const QByteArray& Zip, const QString& Texto) {
    // Keeping the file or finding the request cancelled is one step: the row is locked while
    // its status is read and the file written, and a cancel locks it the same way. A cancel
    // committed before this keeps nothing; one that comes while this runs waits, and finds the
    // request ended with its file.
    const QString id = QString::number(Id);
    controle_->Executar(QStringLiteral("begin"));
    bool guardado = false;
    try {
        guardado = controle_->Valor(QStringLiteral("select flg_status_processamento from "
                                                   "tab_agendamento_sped where "
                                                   "id_agendamento_sped = $1 for update"),
                                    {id}) == QLatin1String("1");
        // When the row has left "1" nothing is written, and the commit below merely releases its
        // lock.
        if (guardado)
            controle_->Executar(
                QStringLiteral("update tab_agendamento_sped set flg_status_processamento = '2', "
                               "des_status_processamento = $2, txt_arquivo_sped = $3::bytea "
                               "where id_agendamento_sped = $1"),
                {id, Texto}, Zip);
        if (AntesDeConfirmarArquivo)
            AntesDeConfirmarArquivo(Id);
        controle_->Executar(QStringLiteral("commit"));
    } catch (...) {
        // The rollback comes before the rethrow because Falhar then updates the row on this same
        // session, and PostgreSQL refuses statements in an aborted transaction.
        try {
            controle_->Executar(QStringLiteral("rollback"));
        } catch (...) {
            // The session is gone, and its transaction with it.
        }
        throw;
    }
    return guardado;
}
