// Reading of the persistence base: the object's own row and the sequences.
#include "U_ClasseNegocio.h"
#include "U_ConexaoServidor.h"
#include "U_VorstalException.h"

void TClasseNegocio::Ler() {
    LerCom([this](const TCargaSQL& Linha) { FConexaoServidor->CarregarSQLs({Linha}); });
}

// Runs the object's own query through `Consultar`, so the caller decides how it is sent.
// `Consultar` must have filled `Linha.DataSet` by the time it returns: it points to a local
// dataset that is read right after and ends with this call.
void TClasseNegocio::LerCom(const std::function<void(const TCargaSQL& Linha)>& Consultar) {
    FTipoOperacao = toPesquisa;
    TClientDataSet lido;
    TCargaSQL linha;
    linha.SQL = SQLLer();
    // The base's query goes with its values apart; one a subclass wrote goes as it is.
    if (!FInstrucao.Vazia() && FInstrucao.Literal == linha.SQL)
        linha.Instrucao = FInstrucao;
    // Cleared once copied, so a later statement with the same text cannot pick up these values.
    FInstrucao.Limpar();
    linha.DataSet = &lido;
    linha.Abrir = true;
    if (FFlgIntegracao)
        AguardarConexao(false);
    try {
        Consultar(linha);
        // Each column goes to the attribute of its name. With several rows the last one wins; with
        // none the attributes stay as they were.
        for (lido.First(); !lido.Eof(); lido.Next())
            for (int i = 0; i < lido.FieldCount(); ++i)
                SetarValorAtributo(lido.Fields(i)->FieldName(), lido.Fields(i)->Value());
    } catch (...) {
        FDataSetLido->AssumirDados(lido);
        throw;
    }
    FDataSetLido->AssumirDados(lido);
    FDataSetLido->First();
}

namespace {

const QString kErroSequencial =
    QStringLiteral("Ocorreu um erro na busca do sequencial (Auto-incremento)");

qint64 PrimeiroValor(TClientDataSet& ds) {
    // No answer counts as 0, which the callers refuse along with anything else below 1.
    if (!ds.Active() || ds.IsEmpty() || ds.FieldCount() == 0)
        return 0;
    ds.First();
    return ds.Fields(0)->AsInteger();
}

QString NomeSequencia(const QString& tabela) {
    // Drops the four-character table prefix: "TLG_Pedido" gives "SEQ_PEDIDO".
    return QStringLiteral("SEQ_") + tabela.mid(4).toUpper();
}

}  // namespace

QString TClasseNegocio::SQLProximoSequencial() {
    return FConexaoServidor->RetonarSQLIncSequenceBD(PegarNomeTabelaSQL());
}

qint64 TClasseNegocio::PegarProximoSequencial() {
    TClientDataSet ds;
    try {
        FConexaoServidor->AbrirInstrucao(InstrucaoProximoSequencial(), ds);
    } catch (const std::exception&) {
        throw EVorstalError(kErroSequencial);
    }
    return ProximoSequencialDe(ds);
}

// The query half of PegarProximoSequencial, for a caller that runs the load itself and then hands
// the filled `Resposta` to ProximoSequencialDe.
TCargaSQL TClasseNegocio::CargaSequencial(TClientDataSet& Resposta) {
    return TCargaSQL::Abrindo(InstrucaoProximoSequencial(), Resposta);
}

qint64 TClasseNegocio::ProximoSequencialDe(TClientDataSet& Resposta) {
    qint64 valor = 0;
    try {
        valor = PrimeiroValor(Resposta);
        // ProximoSequencialLido sees only an answer that holds a usable number; a standard
        // exception it raises becomes the sequence error too.
        if (valor >= 1)
            ProximoSequencialLido(Resposta);
    } catch (const std::exception&) {
        throw EVorstalError(kErroSequencial);
    }
    if (valor < 1)
        throw EVorstalError(kErroSequencial);
    return valor;
}

qint64 TClasseNegocio::PreverProximoSequencial() {
    TClientDataSet ds;
    // Unlike PegarProximoSequencial, a failure of the query itself reaches the caller unchanged,
    // and ProximoSequencialLido is not called.
    FConexaoServidor->AbrirSQL(
        QStringLiteral("SELECT ZQ_PRENEXTVAL( ") +
            TConexaoServidor::TratarValorNulo(NomeSequencia(PegarNomeTabelaSQL()), true, false) +
            QStringLiteral(" ) AS SEQ FROM DUAL"),
        ds);
    const qint64 valor = PrimeiroValor(ds);
    if (valor < 1)
        throw EVorstalError(kErroSequencial);
    return valor;
}

qint64 TClasseNegocio::PegarProximoSequencialLog() {
    TClientDataSet ds;
    // The log's numbers come from one fixed sequence, whatever the object's table.
    FConexaoServidor->AbrirSQL(
        FConexaoServidor->RetonarSQLIncSequenceOrfao(QStringLiteral("SEQ_FLOG")), ds);
    const qint64 valor = PrimeiroValor(ds);
    if (valor <= 0)
        throw EVorstalError(
            QStringLiteral("Ocorreu um erro na busca do sequencial do Log (Auto-incremento)"));
    return valor;
}
