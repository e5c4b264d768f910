// Writing of the persistence base: insert, update and delete with their hooks, the transaction,
// the translation of database errors, the import error file and the integration-log variants.

#include "U_ClasseNegocio.h"

#include <utility>

#include "U_CampoRecusado.h"
#include "U_ConexaoServidor.h"
#include "U_ErroServidor.h"
#include "U_Espera.h"
#include "U_FalhaValidacao.h"
#include "U_TraducaoErroFK.h"
#include "U_VorstalException.h"

namespace {

const QString kErroInstrucao = QStringLiteral("Ocorreu um erro na execução da instrução SQL.");
const QString kNenhumAlterado = QStringLiteral("[TClasseNegocio] Nenhum registro foi alterado.");
const QString kArquivoErrosIntegracao = QStringLiteral("ErrosIntegracao.log");
const QString kQuebra = QStringLiteral("\n\r");

QString MensagemDe(const std::exception& e) {
    return MensagemExcecao(e);
}

QString DetalheDe(const std::exception& e) {
    // Only an EVorstalException carries a second message; other failures have no detail.
    if (const auto* v = dynamic_cast<const EVorstalException*>(&e))
        return v->Message2;
    return QString();
}

// The translation of a failure. A server error already carries the system's text; in another
// failure's message and detail a known constraint is looked for, and a failure naming none gives
// its message back.
QString Traducao(TTipoTraducao tipo, const std::exception& e, const QString& tabela) {
    const QString mensagem = MensagemDe(e);
    if (dynamic_cast<const EErroServidorBD*>(&e) != nullptr)
        return mensagem;
    const QString completa = mensagem + QLatin1Char(' ') + DetalheDe(e);
    const QString t = TTraducaoErroFK::Traduzir(tipo, completa, tabela);
    // An unchanged text means that no constraint was recognised. Returning t in that case would
    // put the detail into the message.
    return t == completa ? mensagem : t;
}

// The failure is a duplicate primary key: the server folds the constraint's name to lower case
// ("pk_fproduto").
bool ViolacaoChavePrimaria(const std::exception& e) {
    const auto* erro = dynamic_cast<const EErroServidorBD*>(&e);
    return erro != nullptr && erro->Tipo() == TTipoErroServidor::ChaveDuplicada &&
           erro->Restricao().startsWith(QLatin1String("pk_"), Qt::CaseInsensitive);
}

}  // namespace

// Blocks until the connection is open, with no limit on attempts: a failed opening is logged, and
// the next one follows a pause. With ComPausa a successful opening is followed by the pause too. A
// connection that is already open returns at once.
void TClasseNegocio::AguardarConexao(bool ComPausa) {
    while (!FConexaoServidor->Conectado()) {
        bool falhou = false;
        try {
            FConexaoServidor->AbrirConexao();
        } catch (const std::exception& e) {
            GravarLog(tlErro,
                      QStringLiteral("Falha na conexão com o servidor. Erro:  ") + MensagemDe(e),
                      true);
            falhou = true;
        }
        if (falhou || ComPausa)
            Espera::Pausar(5000);
    }
}

// Acts only when this object controls the transaction; otherwise whoever opened it must undo it.
// The InTransaction test lets failure handlers call this even when the failure came before
// StartTransaction.
void TClasseNegocio::RollBack() {
    if (FFlgControlaTransacao && FConexaoServidor->InTransaction())
        FConexaoServidor->RollBackTransaction();
}

void TClasseNegocio::Commit() {
    if (FFlgControlaTransacao && FConexaoServidor->InTransaction())
        FConexaoServidor->CommitTransaction();
}

QString TClasseNegocio::TextoImportacao(const QString& T, const EVorstalException& e,
                                        bool ComDetalhe) const {
    QString texto = T;
    const QString linha = QString::number(Flog_linha_arquivo);
    if (!T.contains(e.Message))
        texto += QStringLiteral("---> Erro Importação Linha Nº ") + linha +
                 QStringLiteral(" --------------> ") + e.Message;
    else
        texto += QStringLiteral("---> Erro Importação Linha Nº ") + linha;
    if (ComDetalhe && (e.Message2.isEmpty() || !texto.contains(e.Message2)))
        texto += QStringLiteral("---> ") + e.Message2;
    return texto;
}

// Returns the same text it writes to the import error file, so a caller that raises shows exactly
// what was logged.
QString TClasseNegocio::RegistrarRecusaImportacao(const EVorstalException& e, bool ComDetalhe) {
    const QString texto =
        TextoImportacao(Traducao(trInclusao, e, PegarNomeTabelaSQL()), e, ComDetalhe);
    GravarLog(tlErro, texto, true, kArquivoErrosIntegracao, QString());
    return texto;
}

// Without a table name no statement can be built, so the write stops here, before the validation
// proper.
void TClasseNegocio::EfetuarPreValidacao() {
    if (PegarNomeTabelaSQL().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("[ATENÇÃO] Programador Erro."),
            QStringLiteral(
                "[TClasseNegocio] O método TClasseNegocio.PegarNomeTabelaSQL() retornou NULO."));
}

// ---------------------------------------------------------------------------------------------

void TClasseNegocio::IniciarInclusao() {
    FFlgRegistroRejeitado = false;
    FTipoOperacao = toInclusao;
    // A new row gets status 0 under integration and 1 otherwise; Alterar sets 2.
    Fflg_status_reg = FFlgIntegracao ? 0 : 1;
}

QString TClasseNegocio::SQLInclusaoValidada() {
    // Integration-log rows skip both validations, but AntesDeGravar still runs for them. The
    // statement is built last, so it takes in the values that validation and the hook have set.
    if (!FIsLogIntegracao) {
        EfetuarPreValidacao();
        EfetuarValidacao();
    }
    AntesDeGravar();
    return MontarSQLInclusao();
}

// Goes as far as the text of the insert, without starting a transaction or executing the insert.
// PrepararInclusaoConjunta relies on this to collect a row that is sent later.
QString TClasseNegocio::PrepararInclusao() {
    IniciarInclusao();
    CarregarEstruturaTabela();
    return SQLInclusaoValidada();
}

// The order matters. The large texts are updates on the row, so it must be stored before them;
// Incluir never holds an insert back when there are any. An insert still held after the child rows
// is sent next, so that DepoisDeGravar finds the row written.
void TClasseNegocio::ConcluirInclusao() {
    GravarCamposBlob();
    if (!FIsLogIntegracao && !FflgReprocessamentoLog)
        ProcessarFilhos();
    EnviarInclusaoRetida();
    DepoisDeGravar();
}

// The exchange empties the field while handing the statement over, so whoever takes the insert is
// the only one to send it.
TInstrucaoParametrizada TClasseNegocio::TomarInclusaoRetida() {
    return std::exchange(FInclusaoRetida, {});
}

void TClasseNegocio::EnviarInclusaoRetida() {
    if (!InclusaoRetida())
        return;
    FConexaoServidor->ExecutarInstrucao(TomarInclusaoRetida(), int(Flog_linha_arquivo));
}

// Inserts the row and what hangs from it, and commits at the end when this object controls the
// transaction. Every exception goes to RecusarInclusao, which raises a translated one, except for
// a refused validation in a file import: then Incluir returns normally, and only
// FFlgRegistroRejeitado tells that nothing was stored.
void TClasseNegocio::Incluir() {
    IniciarInclusao();
    if (FFlgIntegracao)
        AguardarConexao(true);
    // An insert held back by an earlier call must not go out with this row.
    FInclusaoRetida.Limpar();
    try {
        CarregarEstruturaTabela();
        if (FFlgControlaTransacao)
            FConexaoServidor->StartTransaction();
        const QString sql = SQLInclusaoValidada();
        // Held back for the child rows' first round trip when nothing written before them
        // needs the row (its large texts, or no child rows written at all).
        const bool reter = FInclusaoComFilhos && FCamposBlob.trimmed().isEmpty() &&
                           !FIsLogIntegracao && !FflgReprocessamentoLog && !FInstrucao.Vazia() &&
                           FInstrucao.Literal == sql;
        // Moving the statement out leaves FInstrucao empty. If a subclass wrote or changed the
        // text, the Literal no longer matches sql, nothing is held back and the text is executed
        // as it stands.
        if (reter)
            FInclusaoRetida = std::exchange(FInstrucao, {});
        else
            ExecutarInstrucao(sql);
        // Commit follows the child rows with nothing in between.
        FConfirmacaoNosFilhos = FFlgControlaTransacao;
        ConcluirInclusao();
        FConfirmacaoNosFilhos = false;
        Commit();
    } catch (...) {
        // Both are reset before RecusarInclusao, which usually raises; lines after it would not
        // run and the next write would start with old state.
        FConfirmacaoNosFilhos = false;
        FInclusaoRetida.Limpar();
        RecusarInclusao();
    }
    FIsLogIntegracao = false;
}

// Prepares this row's insert for a caller that sends several together; neither the insert nor a
// transaction is started here. False means that an imported line failed validation and has already
// been logged, so Instrucao must not be sent. Other failures are raised.
bool TClasseNegocio::PrepararInclusaoConjunta(TInstrucaoParametrizada& Instrucao) {
    if (FFlgIntegracao)
        AguardarConexao(true);
    bool aceita = true;
    try {
        const QString sql = PrepararInclusao();
        // The statement as the base wrote it goes with its values apart; one a subclass wrote
        // or changed goes as it is.
        if (FInstrucao.Vazia() || FInstrucao.Literal != sql)
            Instrucao = TInstrucaoParametrizada{sql, QString(), {}};
        else
            Instrucao = std::move(FInstrucao);
        FInstrucao.Limpar();
    } catch (...) {
        FInstrucao.Limpar();
        RecusarInclusao();
        aceita = false;
    }
    FIsLogIntegracao = false;
    return aceita;
}

// Call it only from within a catch block, since RecusarInclusao and the final throw both work on
// the exception being handled. IniciarInclusao first puts back the insert's operation, status and
// rejection mark.
void TClasseNegocio::RecusarInclusaoConjunta() {
    IniciarInclusao();
    RecusarInclusao();
    // Only a refused validation is kept without raising, and a statement that failed is none.
    throw;
}

// Turns the exception being handled into the one the caller sees. The bare throw raises it again
// inside the try, so one set of handlers serves Incluir and the joint inserts; with no exception
// in progress it would end the program. The first matching handler wins, so the one for
// EVorstalException must stay below those for EVorstalAlert and EVorstalDBAlert, which it would
// otherwise catch.
void TClasseNegocio::RecusarInclusao() {
    try {
        throw;
    } catch (const EVorstalDBError& e) {
        const QString T = Traducao(trInclusao, e, PegarNomeTabelaSQL());
        // If the failure came from a lost connection, integration waits here until it is open
        // again and only then rolls back and raises.
        if (FFlgIntegracao) {
            Fflg_status_reg = 0;
            AguardarConexao(true);
        }
        RollBack();
        // A key violation has its own type because IncluirReprocessamento catches it and turns the
        // insert into an update. The mark is looked for in the translation and in the raw message,
        // in upper or lower case, so "pk_fproduto" matches.
        if ((T + QLatin1Char(' ') + e.Message).contains(QStringLiteral("PK_"), Qt::CaseInsensitive))
            throw EVorstalKeyViolationIntegration(
                QStringLiteral(
                    "Ocorreu um erro na execução da instrução SQL. - Violação de chave primária ") +
                    kQuebra + T,
                e.Message);
        if (FFlgIntegracao)
            throw EVorstalDBError(T, e.Message);
        throw EVorstalDBError(kErroInstrucao + kQuebra + T, e.Message);
    } catch (const EVorstalAlert& e) {
        RollBack();
        // A line number above zero means that the row comes from an imported file. Without one,
        // the alert is raised for the user, with the field's name when CampoDaRecusa finds it.
        if (Flog_linha_arquivo <= 0) {
            const QString aviso = QStringLiteral("Ocorreu um erro na Validação dos dados.");
            if (const QString campo = CampoDaRecusa(e); !campo.isEmpty())
                throw EAlertaValidacaoCampo(aviso, e.Message, campo);
            throw EVorstalValidationAlert(aviso, e.Message);
        }
        // This is the only handler that can end without raising: the refused line is logged and
        // marked, and the import can go on with the next one.
        RegistrarRecusaImportacao(e, true);
        FFlgRegistroRejeitado = true;
    } catch (const EVorstalDBAlert& e) {
        RollBack();
        // Raised as a key violation only while reprocessing, where IncluirReprocessamento has
        // Alterar to fall back on. A duplicate in another unique constraint is reported as an
        // ordinary error.
        if (FEmReprocessamento && ViolacaoChavePrimaria(e))
            throw EVorstalKeyViolationIntegration(
                QStringLiteral(
                    "Ocorreu um erro na execução da instrução SQL. - Violação de chave primária ") +
                    kQuebra + e.Message,
                e.Message2);
        if (Flog_linha_arquivo <= 0)
            throw EVorstalDBError(Traducao(trInclusao, e, PegarNomeTabelaSQL()));
        throw EVorstalDBError(RegistrarRecusaImportacao(e, true));
    } catch (const EVorstalException& e) {
        RollBack();
        if (Flog_linha_arquivo <= 0) {
            const QString texto = Traducao(trInclusao, e, PegarNomeTabelaSQL());
            if (const QString campo = CampoDaRecusa(e); !campo.isEmpty())
                throw ECampoRecusado(texto, campo);
            throw EVorstalError(texto, QString());
        }
        throw EVorstalError(RegistrarRecusaImportacao(e, false), QString());
    } catch (const std::exception& e) {
        RollBack();
        // Wrapped because RegistrarRecusaImportacao takes an EVorstalException.
        const EVorstalException v(MensagemDe(e));
        if (Flog_linha_arquivo <= 0)
            throw EVorstalError(Traducao(trInclusao, v, PegarNomeTabelaSQL()), QString());
        throw EVorstalError(RegistrarRecusaImportacao(v, false), QString());
    }
}

// Updates the stored row in the same sequence as Incluir, with no statement held back. A refused
// validation is raised here even during a file import; it is neither logged as a refused line nor
// marked in FFlgRegistroRejeitado.
void TClasseNegocio::Alterar() {
    FFlgRegistroRejeitado = false;
    FTipoOperacao = toAlteracao;
    Fflg_status_reg = 2;
    if (FFlgIntegracao)
        AguardarConexao(true);
    try {
        CarregarEstruturaTabela();
        if (FFlgControlaTransacao)
            FConexaoServidor->StartTransaction();
        if (!FIsLogIntegracao) {
            EfetuarPreValidacao();
            EfetuarValidacao();
        }
        AntesDeGravar();
        const QString sql = MontarSQLAlteracao();
        // An empty statement (nothing to set) counts as no row.
        const qint64 linhas = sql.isEmpty() ? 0 : qint64(ExecutarInstrucao(sql));
        // Raised before any large text or child row is written. The EVorstalAlert handler below
        // rolls back and passes this message on unchanged.
        if (linhas < 1)
            throw EVorstalAlert(kNenhumAlterado);
        GravarCamposBlob();
        if (!FIsLogIntegracao && !FflgReprocessamentoLog)
            ProcessarFilhos();
        DepoisDeGravar();
        Commit();
    } catch (const EVorstalDBError& e) {
        if (FFlgIntegracao)
            AguardarConexao(true);
        RollBack();
        throw EVorstalDBError(kErroInstrucao, e.Message);
    } catch (const EVorstalAlert&) {
        RollBack();
        throw;
    } catch (const std::exception& e) {
        RollBack();
        const QString T = Traducao(trInclusao, e, PegarNomeTabelaSQL());
        const QString texto = T.isEmpty() ? QStringLiteral("Erro desconhecido.") : T;
        if (const QString campo = CampoDaRecusa(e); !campo.isEmpty())
            throw ECampoRecusado(texto, campo, MensagemDe(e));
        throw EVorstalError(texto, MensagemDe(e));
    }
    FIsLogIntegracao = false;
}

// Sends the statements gathered in FInstrucoesAntesExclusao together with the row's own delete,
// which goes last because the others must run before it. The exchange empties the list, so a later
// deletion does not repeat them. With none gathered, the delete is executed alone.
void TClasseNegocio::ExecutarExclusao(const QString& sql) {
    std::vector<TInstrucaoParametrizada> instrucoes = std::exchange(FInstrucoesAntesExclusao, {});
    if (instrucoes.empty()) {
        ExecutarInstrucao(sql);
        return;
    }
    const bool parametrizada = !FInstrucao.Vazia() && FInstrucao.Literal == sql;
    instrucoes.push_back(parametrizada ? std::move(FInstrucao)
                                       : TInstrucaoParametrizada{sql, QString(), {}});
    FInstrucao.Limpar();
    const std::vector<int> linhas(instrucoes.size(), int(Flog_linha_arquivo));
    int falha = -1;
    if (FExclusaoFinal)
        FConexaoServidor->ExecutarInstrucoesFinais(instrucoes, falha, linhas);
    else
        FConexaoServidor->ExecutarInstrucoes(instrucoes, falha, linhas);
}

// Deletes the child rows before the row itself, while the row they refer to still exists.
// Validation runs before the transaction opens, unlike in Incluir and Alterar, and DepoisDeGravar
// is not called. FConfirmarComExclusao is taken and cleared at the start, so it holds for one
// deletion only.
void TClasseNegocio::Excluir() {
    // The commit follows the deletion's statements at once.
    FExclusaoFinal = std::exchange(FConfirmarComExclusao, false) || FFlgControlaTransacao;
    // Cleared here and in the handlers, so that statements gathered for a failed deletion do not
    // go out with a later one.
    FInstrucoesAntesExclusao.clear();
    FFlgRegistroRejeitado = false;
    FTipoOperacao = toExclusao;
    if (FFlgIntegracao)
        AguardarConexao(true);
    try {
        CarregarEstruturaTabela();
        EfetuarPreValidacao();
        EfetuarValidacao();
        if (FFlgControlaTransacao)
            FConexaoServidor->StartTransaction();
        ProcessarFilhos();
        AntesDeGravar();
        ExecutarExclusao(MontarSQLExcluir());
        Commit();
    } catch (const EVorstalDBError& e) {
        FInstrucoesAntesExclusao.clear();
        if (FFlgIntegracao)
            AguardarConexao(true);
        RollBack();
        // Tested before the translation: Traducao gives the plain message back when it recognises
        // no constraint, so T would not be empty and a lost connection would be reported as an
        // integrity error.
        if (TConexaoServidor::ConexaoPerdida(e))
            throw EVorstalDBError(e.Message, e.Message2);
        const QString T = Traducao(trExclusao, e, QString());
        if (!T.isEmpty())
            throw EVorstalError(QStringLiteral("Erro de Integridade."), T);
        throw EVorstalDBError(kErroInstrucao, e.Message);
    } catch (const EVorstalAlert&) {
        FInstrucoesAntesExclusao.clear();
        RollBack();
        throw;
    } catch (const std::exception& e) {
        FInstrucoesAntesExclusao.clear();
        RollBack();
        // A session that is gone is no integrity matter: its own message says so.
        if (TConexaoServidor::ConexaoPerdida(e))
            throw EVorstalDBError(MensagemDe(e), DetalheDe(e));
        const QString T = Traducao(trExclusao, e, QString());
        if (!T.isEmpty())
            throw EVorstalError(QStringLiteral("Erro de Integridade."), T);
        throw EVorstalError(QStringLiteral("Erro desconhecido."), MensagemDe(e));
    }
    FIsLogIntegracao = false;
}

// ---------------------------------------------------------------------------------------------
// Integration-log variants

void TClasseNegocio::PrepararVarianteLog(bool logIntegracao, bool reprocessamento) {
    FIsLogIntegracao = logIntegracao;
    // The mark is only switched on here; passing false leaves it as it was.
    if (reprocessamento)
        FflgReprocessamentoLog = true;
    if (FFlgIntegracao)
        AguardarConexao(false);
    LiberarEstrutura();
}

// The log mark makes Incluir skip validation and child rows and keeps the insert from being held
// back; the hooks still run.
void TClasseNegocio::IncluirLog() {
    PrepararVarianteLog(true, false);
    Incluir();
}

void TClasseNegocio::AlterarLog() {
    PrepararVarianteLog(true, true);
    Alterar();
}

// Excluir does not test the log mark, so validation and child rows run here as in a plain
// deletion.
void TClasseNegocio::ExcluirLog() {
    PrepararVarianteLog(true, true);
    Excluir();
}

// Inserts the row or, when its primary key is already stored, updates it. The failed insert has
// been rolled back by RecusarInclusao, if this object controls the transaction, before Alterar
// starts its own. Validation runs in both attempts, but FflgReprocessamentoLog keeps the child
// rows out of both.
void TClasseNegocio::IncluirReprocessamento() {
    PrepararVarianteLog(false, true);
    FEmReprocessamento = true;
    try {
        Incluir();
        FEmReprocessamento = false;
    } catch (const EVorstalKeyViolationIntegration&) {
        FEmReprocessamento = false;
        Alterar();
    } catch (...) {
        FEmReprocessamento = false;
        throw;
    }
}

// ---------------------------------------------------------------------------------------------
// Large texts, in pieces of 4,000 characters

void TClasseNegocio::GravarCamposBlob() {
    // FCamposBlob lists the columns, separated by semicolons. Their texts are appended to a row
    // that must already exist, found by its primary key; the condition is built once and used for
    // every piece.
    if (FCamposBlob.trimmed().isEmpty())
        return;
    QString where = QStringLiteral("where ");
    bool primeiro = true;
    const QStringList chaves = RetornaListaCamposPK().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const TMapaPropriedades& mapa = TMapaPropriedades::DaClasse(metaObject());
    for (const QString& chave : chaves) {
        const TPropriedadeMapeada* p = mapa.Procurar(chave);
        if (!p)
            continue;
        const QVariant v = LerPropriedade(*p);
        QString literal;
        // An integer goes as bare digits. The date types are cut to their day, so a time of day
        // takes no part in the comparison. Other types go as text.
        switch (p->Tipo) {
            case TTipoPropriedade::Inteiro:
                literal = QString::number(v.toLongLong());
                break;
            case TTipoPropriedade::DataHora:
            case TTipoPropriedade::Data:
            case TTipoPropriedade::DataHoraQt:
                literal = FConexaoServidor->DataToSQL(v.toDateTime().date());
                break;
            default:
                literal = TConexaoServidor::TratarValorNulo(v.toString(), true, false);
                break;
        }
        // Only the conditions after the first get the "and": keys A = 7 and B = 9 give where (A =
        // 7) and (B = 9).
        if (!primeiro)
            where += QStringLiteral(" and ");
        primeiro = false;
        where += QLatin1Char('(') + chave + QStringLiteral(" = ") + literal + QStringLiteral(") ");
    }
    const QStringList campos = FCamposBlob.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& bruto : campos) {
        const QString campo = bruto.trimmed();
        if (campo.isEmpty())
            continue;
        QString resto = RetornaValorAtributo(campo).toString();
        GravarLog(tlMensagem, resto, true);
        // A text of 9,000 characters takes three updates, of 4,000, 4,000 and 1,000; an empty one
        // takes none. Each update adds to what the column already holds, so the pieces must go in
        // order, and whatever the main statement left there stays in front.
        while (!resto.isEmpty()) {
            const QString pedaco = resto.left(4000);
            resto.remove(0, pedaco.size());
            // coalesce: joining a text to NULL gives NULL on this server.
            const QString sql =
                QStringLiteral("update ") + PegarNomeTabelaSQL() + QStringLiteral(" set ") + campo +
                QStringLiteral(" = coalesce(") + campo + QStringLiteral(", '') || ") +
                TConexaoServidor::TratarValorNulo(pedaco, true, false) + QLatin1Char(' ') + where;
            // No row matched the key. The alert stops the remaining pieces and reaches the
            // handlers of Incluir or Alterar, which undo those already written when this object
            // controls the transaction.
            if (FConexaoServidor->ExecutarSQL(sql, int(Flog_linha_arquivo)) < 1)
                throw EVorstalAlert(kNenhumAlterado);
        }
    }
}
