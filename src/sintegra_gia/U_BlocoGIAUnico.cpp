#include "U_BlocoGIAUnico.h"

#include <QDateTime>
#include <QStringList>
#include <memory>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_LayOutGIA.h"
#include "U_VorstalException.h"

namespace {

template <class T>
std::unique_ptr<T> NovoLayout() {
    auto l = TLayoutBase::Criar<T>();
    l->SetTipoSeparadorCampos(QString());
    l->SetTipoInicializadorLinha(QString());
    l->SetTipoFinalizadorLinha(QStringLiteral("\r"));
    return l;
}

// An empty dataset with the columns of Origem and one integer column more.
void CriarComContagem(TClientDataSet& Destino, TClientDataSet& Origem, const QString& Contagem) {
    for (int i = 0; i < Origem.FieldDefs().Count(); ++i)
        Destino.FieldDefs().Add(Origem.FieldDefs()[i]);
    Destino.FieldDefs().Add(Contagem, ftInteger);
    Destino.CreateDataSet();
    Destino.SetLogChanges(false);
}

bool Interestadual(const QString& CFOP) {
    return CFOP.startsWith(u'2') || CFOP.startsWith(u'6');
}

}  // namespace

// ---- TBlocoGIAPrincipal ----

TBlocoGIAPrincipal::TBlocoGIAPrincipal(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TBlocoGIA(ConexaoServidor, parent) {}

void TBlocoGIAPrincipal::Processar() {
    TBlocoGIA::Processar();
    AtualizarPontoProcessamento(QStringLiteral("Exportando arquivo GIA"));
    AtualizarPercentualProcessamento(10);
    TBlocoGIAUnico unico(FConexaoServidor);
    CopiarParametros(unico);
    unico.Processar();
    MsgErro = unico.MsgErro;
    Gerou = unico.Gerou;
    AjustesFora = unico.AjustesFora;
    NumLinhasProcessadas = unico.NumLinhasProcessadas;
    AtualizarPercentualProcessamento(100);
}

// ---- TBlocoGIAUnico ----

TBlocoGIAUnico::TBlocoGIAUnico(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TBlocoGIA(ConexaoServidor, parent) {}

void TBlocoGIAUnico::GravarLinha(const QString& Linha) {
    if (!Arquivo)
        throw EVorstalError(QStringLiteral("[TBlocoGIA] Arquivo de saída não informado."));
    Arquivo(Linha);
    ++NumLinhasProcessadas;
}

int TBlocoGIAUnico::ContarLinhas(const QString& SQL) {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(SQL, ds);
    return ds.RecordCount();
}

template <class T>
int TBlocoGIAUnico::EscreverRegistros(TClientDataSet& Dados) {
    const int linhas = Dados.RecordCount();
    if (linhas == 0)
        return 0;
    auto layout = NovoLayout<T>();
    for (Dados.First(); !Dados.Eof(); Dados.Next())
        GravarLinha(layout->Exportarlinha(&Dados));
    return linhas;
}

template <class T>
int TBlocoGIAUnico::EscreverConsulta(const QString& SQL) {
    TClientDataSet dados;
    FConexaoServidor->AbrirSQL(SQL, dados);
    return EscreverRegistros<T>(dados);
}

void TBlocoGIAUnico::EscreverRegistrosCR01() {
    const QDateTime agora = QDateTime::currentDateTime();
    const TTipoBD bd = FConexaoServidor->TipoBD();
    const int q05 =
        ContarLinhas(SQLRegistroCR05(CodContribuinte, CodEstabelecimento, RegTrib, Ref, RefInicial,
                                     TipoGIA, DataInicial, DataFinal, Transmitida, 0, 0, 0, bd));
    FTemCabecalho = q05 >= 1;
    if (!FTemCabecalho) {
        Gerou = false;
        return;
    }
    EscreverConsulta<TLayOutGIACR01>(SQLRegistroCR01(agora.toString(QStringLiteral("yyyyMMdd")),
                                                     agora.toString(QStringLiteral("HHmmss")),
                                                     VersaoPref, q05));
    Gerou = true;
}

void TBlocoGIAUnico::EscreverRegistrosCR05() {
    const TTipoBD bd = FConexaoServidor->TipoBD();
    const int q10 = ContarLinhas(
        SQLRegistroCR10(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, bd));
    const int q20 = ContarLinhas(
        SQLRegistroCR20(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, bd));
    const int q31 = ContarLinhas(
        SQLRegistroCR31(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, bd));
    FTemCFOP = q10 >= 1;
    if (!FTemCFOP) {
        Gerou = false;
        return;
    }
    const int linhas = EscreverConsulta<TLayOutGIACR05>(
        SQLRegistroCR05(CodContribuinte, CodEstabelecimento, RegTrib, Ref, RefInicial, TipoGIA,
                        DataInicial, DataFinal, Transmitida, q10, q20, q31, bd));
    if (linhas > 0)
        Gerou = true;
}

void TBlocoGIAUnico::EscreverRegistrosCR10(TClientDataSet& CFOPs) {
    TField* cfop = CFOPs.FieldByName(QStringLiteral("CFOP"));
    TField* retSt = CFOPs.FieldByName(QStringLiteral("IMPOSTO_RETST"));
    // The count column the writer fills; the query leaves it out.
    TClientDataSet dados;
    CriarComContagem(dados, CFOPs, QStringLiteral("Q14"));
    const bool semRetSt = Ref.toInt() > 200200;
    for (CFOPs.First(); !CFOPs.Eof(); CFOPs.Next()) {
        dados.Append();
        for (int i = 0; i < CFOPs.FieldCount(); ++i)
            dados.Fields(i)->SetValue(CFOPs.Fields(i)->Value());
        if (semRetSt)
            dados.FieldByName(retSt->FieldName())->SetAsCurrency(Currency());
        const QString c = cfop->AsString();
        int q14 = 0;
        if (Interestadual(c))
            q14 = ContarLinhas(
                SQLCR14Contagem(SQLRegistroCR14(CodContribuinte, CodEstabelecimento, DataInicial,
                                                DataFinal, c, FConexaoServidor->TipoBD())));
        dados.FieldByName(QStringLiteral("Q14"))->SetAsInteger(q14);
        dados.Post();
    }
    auto layout = NovoLayout<TLayOutGIACR10>();
    TField* cfopDados = dados.FieldByName(QStringLiteral("CFOP"));
    for (dados.First(); !dados.Eof(); dados.Next()) {
        GravarLinha(layout->Exportarlinha(&dados));
        const QString c = cfopDados->AsString();
        if (Interestadual(c))
            EscreverRegistrosCR14(c);
    }
}

void TBlocoGIAUnico::EscreverRegistrosCR14(const QString& CFOP) {
    const TTipoBD bd = FConexaoServidor->TipoBD();
    TClientDataSet estados;
    FConexaoServidor->AbrirSQL(SQLCR14Estados(SQLRegistroCR14(CodContribuinte, CodEstabelecimento,
                                                              DataInicial, DataFinal, CFOP, bd)),
                               estados);
    if (estados.IsEmpty())
        return;
    TClientDataSet dados;
    CriarComContagem(dados, estados, QStringLiteral("Q18"));
    auto layout = NovoLayout<TLayOutGIACR14>();
    TField* uf = estados.FieldByName(QStringLiteral("UF"));
    for (estados.First(); !estados.Eof(); estados.Next()) {
        const int ufGia = int(uf->AsInteger());
        const int q18 = ContarLinhas(SQLRegistroCR18(CodContribuinte, CodEstabelecimento,
                                                     DataInicial, DataFinal, CFOP, bd, ufGia));
        dados.EmptyDataSet();
        dados.Append();
        for (int i = 0; i < estados.FieldCount(); ++i)
            dados.Fields(i)->SetValue(estados.Fields(i)->Value());
        dados.FieldByName(QStringLiteral("Q18"))->SetAsInteger(q18);
        dados.Post();
        GravarLinha(layout->Exportarlinha(&dados));
        if (q18 > 0)
            EscreverRegistrosCR18(CFOP, ufGia);
    }
}

void TBlocoGIAUnico::EscreverRegistrosCR18(const QString& CFOP, int UFGia) {
    EscreverConsulta<TLayOutGIACR18>(SQLRegistroCR18(CodContribuinte, CodEstabelecimento,
                                                     DataInicial, DataFinal, CFOP,
                                                     FConexaoServidor->TipoBD(), UFGia));
}

void TBlocoGIAUnico::Processar() {
    TBlocoGIA::Processar();
    Gerou = false;
    MsgErro.clear();
    const TTipoBD bd = FConexaoServidor->TipoBD();

    // A state of an interstate operation without its GIA code would lose its CR14 (and the GIA
    // would refuse a CR10 without them): the request is refused naming the states.
    const QString semCodigo = EstadosSemCodigo();
    if (!semCodigo.isEmpty()) {
        MsgErro = QStringLiteral(
                      "Erro na Geração do Arquivo - Estado(s) com operações interestaduais no "
                      "período sem código da GIA: %1. Informe o código GIA no cadastro de "
                      "Unidades da Federação.")
                      .arg(semCodigo);
        return;
    }

    AtualizarPontoProcessamento(QStringLiteral("Registro CR=01"));
    EscreverRegistrosCR01();
    AtualizarPercentualProcessamento(20);
    if (!FTemCabecalho) {
        MsgErro = QStringLiteral("Erro na Geração do Arquivo - Sem dados de Cabeçalho (CR = 05)");
        return;
    }
    AtualizarPontoProcessamento(QStringLiteral("Registro CR=05"));
    EscreverRegistrosCR05();
    AtualizarPercentualProcessamento(40);
    if (!FTemCFOP) {
        MsgErro = QStringLiteral("Erro na Geração do Arquivo - Sem detalhes de CFOP (CR = 10)");
        return;
    }
    AtualizarPontoProcessamento(QStringLiteral("Registro CR=10"));
    {
        TClientDataSet cfops;
        FConexaoServidor->AbrirSQL(
            SQLRegistroCR10(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, bd),
            cfops);
        EscreverRegistrosCR10(cfops);
    }
    AtualizarPercentualProcessamento(60);
    AtualizarPontoProcessamento(QStringLiteral("Registro CR=20"));
    EscreverConsulta<TLayOutGIACR20>(
        SQLRegistroCR20(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, bd));
    AnotarAjustesSemSubitem();
    AtualizarPercentualProcessamento(80);
    AtualizarPontoProcessamento(QStringLiteral("Registro CR=31"));
    EscreverConsulta<TLayOutGIACR31>(
        SQLRegistroCR31(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, bd));
    AtualizarPercentualProcessamento(100);
}

QString TBlocoGIAUnico::EstadosSemCodigo() {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(SQLEstadosSemCodigo(CodContribuinte, CodEstabelecimento, DataInicial,
                                                   DataFinal, FConexaoServidor->TipoBD()),
                               ds);
    QStringList estados;
    for (ds.First(); !ds.Eof(); ds.Next())
        estados << QStringLiteral("%1 (%2)").arg(
            ds.FieldByName(QStringLiteral("UF"))->AsString(),
            ds.FieldByName(QStringLiteral("NOME"))->AsString());
    return estados.join(QStringLiteral(", "));
}

void TBlocoGIAUnico::AnotarAjustesSemSubitem() {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        SQLAjustesSemSubitem(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                             FConexaoServidor->TipoBD()),
        ds);
    for (ds.First(); !ds.Eof(); ds.Next())
        AjustesFora << QStringLiteral("ajuste %1 de %2, %3 (%4)")
                           .arg(ds.FieldByName(QStringLiteral("COD_AJUSTE"))->AsString(),
                                ds.FieldByName(QStringLiteral("DATA"))
                                    ->AsDate()
                                    .toString(QStringLiteral("dd/MM/yyyy")),
                                QString::number(ds.FieldByName(QStringLiteral("VALOR"))->AsFloat(),
                                                'f', 2)
                                    .replace(u'.', u','),
                                ds.FieldByName(QStringLiteral("SEM_CODIGO"))->AsBoolean()
                                    ? QStringLiteral("código sem cadastro")
                                    : QStringLiteral("código sem subitem da GIA"));
}
