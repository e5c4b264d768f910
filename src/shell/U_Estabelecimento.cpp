#include "U_Estabelecimento.h"

#include <QHash>
#include <array>

#include "U_CampoRecusado.h"
#include "U_Certificado.h"
#include "U_ClassificacaoIndustrial.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_DocumentosFiscais.h"
#include "U_ECF.h"
#include "U_EstabelecimentoHistorico.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_ListaFilhos.h"
#include "U_PesquisaSemAcento.h"
#include "U_TiposFiscaisGenerico.h"
#include "U_VorstalException.h"
#include "U_estabelecimento_escrita.h"
#include "U_estabelecimentoiest.h"

namespace {

// True when the taxpayer's establishment of that code is stored; Nome gets its name.
bool EstabelecimentoCadastrado(TConexaoServidor& Conexao, const QString& Contribuinte,
                               const QString& Codigo, QString& Nome) {
    TClientDataSet ds;
    Conexao.AbrirSQL(
        QStringLiteral("select nom_estabelecimento as nome from "
                       "tab_festabelecimento where cod_fcontribuinte = %1 and "
                       "cod_festabelecimento = %2")
            .arg(TConexaoServidor::Texto(Contribuinte), TConexaoServidor::Texto(Codigo)),
        ds);
    if (ds.IsEmpty())
        return false;
    Nome = ds.FieldByName(QStringLiteral("NOME"))->AsString();
    return true;
}

constexpr std::array<TItemTipoFiscal, 2> kApuracaoCredito = {{
    {"tacConsolidado", "1", "Apuração com base nos registros de consolidação por NF-e"},
    {"tacIndividualizado", "2", "Apuração com base no registro individualizado de NF-e"},
}};
constexpr std::array<TItemTipoFiscal, 2> kAtividadeFiscal = {{
    {"tiafIndustrial", "0", "Industrial ou equiparado a industrial"},
    {"tiafOutros", "1", "Outros"},
}};
constexpr std::array<TItemTipoFiscal, 3> kPerfil = {{
    {"tipPerfilA", "A", "Perfil A"},
    {"tipPerfilB", "B", "Perfil B"},
    {"tipPerfilC", "C", "Perfil C"},
}};

QString LicencaLogada() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
}

}  // namespace

TEstabelecimento::TEstabelecimento(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TEstabelecimento::~TEstabelecimento() = default;

void TEstabelecimento::CriarObjetosFilhos() {
    FListaECF = new TListaFilhos(FConexaoServidor, nullptr, &TECF::staticMetaObject, this, this);
    FListaEscrita = new TListaFilhos(FConexaoServidor, nullptr,
                                     &Testabelecimento_escrita::staticMetaObject, this, this);
    FListaSubstitutosIE = new TListaFilhos(FConexaoServidor, nullptr,
                                           &Testabelecimentoiest::staticMetaObject, this, this);
    FListaCertificado =
        new TListaFilhos(FConexaoServidor, nullptr, &TCertificado::staticMetaObject, this, this);
    FListaHistorico = new TListaFilhos(FConexaoServidor, nullptr,
                                       &TEstabelecimentoHistorico::staticMetaObject, this, this);
}

void TEstabelecimento::DestruirObjetosFilhos() {
    for (TListaFilhos** l :
         {&FListaECF, &FListaEscrita, &FListaSubstitutosIE, &FListaCertificado, &FListaHistorico}) {
        delete *l;
        *l = nullptr;
    }
}

void TEstabelecimento::ProcessarFilhos() {
    for (TListaFilhos* l :
         {FListaECF, FListaEscrita, FListaSubstitutosIE, FListaCertificado, FListaHistorico}) {
        if (l == nullptr)
            continue;
        if (FTipoOperacao == toExclusao)
            l->ExcluirFilhos();
        else if (FTipoOperacao == toInclusao || FTipoOperacao == toAlteracao)
            l->GravarFilhos();
    }
}

void TEstabelecimento::DepoisDeGravar() {
    if (FTipoOperacao != toInclusao && !(FTipoOperacao == toAlteracao && cadastrar_historico))
        return;
    // Written inside this object's transaction: a failure rolls the whole write back.
    auto historico = TClasseNegocio::Novo<TEstabelecimentoHistorico>(FConexaoServidor, this);
    historico->SetFlgControlaTransacao(false);
    historico->CopiarDoEstabelecimento(*this);
    historico->Setflg_status_reg(flg_status_reg() == 0 ? 1 : flg_status_reg());
    historico->dta_vigencia = TDateTime::FromQDate(FConexaoServidor->PegarDataServidorBD());
    historico->dta_inativacao = TDateTime();
    historico->cod_historico = 1;
    historico->Incluir();
}

void TEstabelecimento::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // A key already stored is named first, with the way to change its data. A load keeps its
    // own handling of a key already stored (it alters the stored row).
    if (FTipoOperacao == toInclusao && !FlgIntegracao()) {
        QString existente;
        const QString chave = cod_festabelecimento.trimmed();
        if (EstabelecimentoCadastrado(*FConexaoServidor, cod_fcontribuinte, chave, existente))
            throw EVorstalAlert(
                QStringLiteral("O estabelecimento %1 - %2 já está cadastrado. Para completar ou "
                               "alterar os seus dados, escolha-o na lista e clique em Alterar.")
                    .arg(chave, existente));
    }
    if (flg_ind_atividade.isEmpty())
        throw ECampoRecusado(QStringLiteral("O Tipo de Atividade Fiscal é obrigatório!"),
                             QStringLiteral("FLG_IND_ATIVIDADE"));
    // The classification belongs to an industrial establishment only.
    if (flg_ind_atividade.trimmed() != QLatin1String("0"))
        cod_clas_estab_ind.clear();
    else if (!cod_clas_estab_ind.trimmed().isEmpty() &&
             !ClassificacaoIndustrial::Valida(cod_clas_estab_ind.trimmed()))
        throw ECampoRecusado(
            QStringLiteral("A Classificação Industrial %1 não é um código da tabela 4.5.5!")
                .arg(cod_clas_estab_ind.trimmed()),
            QStringLiteral("COD_CLAS_ESTAB_IND"));
    if (nom_estabelecimento.trimmed().isEmpty())
        throw ECampoRecusado(QStringLiteral("O nome do estabelecimento é obrigatório!"),
                             QStringLiteral("NOM_ESTABELECIMENTO"));
    if (nom_fantasia.trimmed().isEmpty())
        throw ECampoRecusado(QStringLiteral("O nome de Fantasia é obrigatório!"),
                             QStringLiteral("NOM_FANTASIA"));
    const QString codigo = cod_festabelecimento.trimmed();
    if (codigo.isEmpty())
        throw ECampoRecusado(QStringLiteral("O CNPJ/CPF do estabelecimento é obrigatório!"),
                             QStringLiteral("COD_FESTABELECIMENTO"));
    if (codigo.length() == 11 && !TDocumentosFiscais::ValidarCPF(codigo))
        throw ECampoRecusado(QStringLiteral("CPF do estabelecimento inválido!"),
                             QStringLiteral("COD_FESTABELECIMENTO"));
    if (!TDocumentosFiscais::ValidarCNPJ(codigo))
        throw ECampoRecusado(QStringLiteral("CNPJ do estabelecimento inválido!"),
                             QStringLiteral("COD_FESTABELECIMENTO"));
    if (cod_fcontribuinte.left(8) != codigo.left(8))
        throw ECampoRecusado(
            QStringLiteral(
                "CNPJ do estabelecimento inválido! A numeração do CNPJ não acompanha a seguência "
                "estabelecida pelo CNPJ do Contribuinte. "),
            QStringLiteral("COD_FESTABELECIMENTO"));
    if (QString::number(cod_fmunicipio).length() != 7)
        throw ECampoRecusado(QStringLiteral("O código do município deve conter 7 dígitos!"),
                             QStringLiteral("COD_FMUNICIPIO"));
    const QString suframa = num_suframa_estabelecimento.trimmed();
    if (!suframa.isEmpty()) {
        const QString digitos = FuncoesBasicas::SomenteNumeros(suframa);
        if (digitos.isEmpty() || !TDocumentosFiscais::ValidarSUFRAMA(digitos))
            throw ECampoRecusado(QStringLiteral("Inscrição suframa inválida!"),
                                 QStringLiteral("NUM_SUFRAMA_ESTABELECIMENTO"));
    }
    const QString cep = end_cep.trimmed();
    if (!cep.isEmpty() && cep.length() != 8)
        throw ECampoRecusado(QStringLiteral("O CEP deve ter 8 dígitos"), QStringLiteral("END_CEP"));
    if (FuncoesBasicas::SomenteNumeros(end_fone).length() < 10)
        throw ECampoRecusado(QStringLiteral("O Campo Fone deve ter 10 ou 11 dígitos"),
                             QStringLiteral("END_FONE"));
    // The fax is optional; one that is given has the phone's length.
    const qsizetype fax = FuncoesBasicas::SomenteNumeros(end_fax).length();
    if (fax != 0 && (fax < 10 || fax > 11))
        throw ECampoRecusado(QStringLiteral("O Campo FAX deve ter 10 ou 11 dígitos"),
                             QStringLiteral("END_FAX"));
    const QString letras = FuncoesBasicas::SomenteLetras(num_ie_estabelecimento);
    if (letras == QLatin1String("ISENTO") || !letras.isEmpty())
        return;
    num_ie_estabelecimento = FuncoesBasicas::SomenteNumeros(num_ie_estabelecimento);
    if (num_ie_estabelecimento.isEmpty() || cod_fuf.trimmed().isEmpty())
        return;
    if (!TDocumentosFiscais::ValidaInscricaoEstadual(num_ie_estabelecimento, cod_fuf.trimmed()))
        throw ECampoRecusado(
            QStringLiteral("A Inscrição Estadual Inválida para o estado Informado!"),
            QStringLiteral("NUM_IE_ESTABELECIMENTO"));
}

QString TEstabelecimento::SQLListaCadastro() {
    QString sql = SQLListaCadastroClassFunction(cod_fcontribuinte);
    if (!cnpj_licenca().isEmpty())
        sql += QStringLiteral(" and ct.cnpj_licenca = ") + TConexaoServidor::Texto(cnpj_licenca());
    return sql;
}

QString TEstabelecimento::SQLListaCadastroClassFunction(const QString& cod_fcontribuinte) {
    return QStringLiteral(
               "select et.cod_fcontribuinte, ct.nom_contribuinte, et.cod_festabelecimento, "
               "et.nom_estabelecimento, et.num_ie_estabelecimento, et.cod_fmunicipio, "
               "mn.des_municipio, et.num_suframa_estabelecimento, et.cod_fuf, "
               "et.num_im_estabelecimento, et.flg_status_reg, et.flg_ind_escri, "
               "case et.flg_ind_escri when '1' then %1 when '2' then %2 end as desc_ind_escri, "
               "et.cod_fsistema, et.end_logr_estabelecimento, et.end_num_estabelecimento, "
               "et.end_compl_estabelecimento, et.end_bairro_estabelecimento, et.end_cep, "
               "et.end_contato, et.end_fone, et.end_fax, et.flg_perfil, "
               "case et.flg_perfil when 'A' then 'Perfil A' when 'B' then 'Perfil B' "
               "when 'C' then 'Perfil C' end as desc_perfil, et.flg_ind_atividade, "
               "case et.flg_ind_atividade when '0' then '0 - Industrial ou equiparado a "
               "industrial' when '1' then '1 - Outros' end as desc_ind_atividade, "
               "et.nom_email, et.nom_fantasia, et.cod_cnae, cn.des_descricao, "
               "et.cod_clas_estab_ind "
               "from tab_festabelecimento et "
               "inner join tab_fcontribuinte ct on ct.cod_fcontribuinte = et.cod_fcontribuinte "
               "inner join tab_fmunicipio mn on mn.cod_fmunicipio = et.cod_fmunicipio "
               "left join tab_cnae cn on cn.cod_cnae = et.cod_cnae "
               "where et.cod_fcontribuinte = %3")
        .arg(TConexaoServidor::Texto(QString::fromUtf8(kApuracaoCredito[0].Descricao)),
             TConexaoServidor::Texto(QString::fromUtf8(kApuracaoCredito[1].Descricao)),
             TConexaoServidor::Texto(cod_fcontribuinte));
}

QString TEstabelecimento::SQLComboEstabelecimento(const QString& cod_fcontribuinte,
                                                  const QString& valor) {
    return SQLComboEstabelecimento(cod_fcontribuinte, valor, LicencaLogada());
}

QString TEstabelecimento::SQLComboEstabelecimento(const QString& cod_fcontribuinte,
                                                  const QString& valor, const QString& Licenca) {
    const QString padrao = valor.contains(QLatin1Char('%'))
                               ? valor
                               : QStringLiteral("%") + valor + QStringLiteral("%");
    const QString descricao = QStringLiteral(
        "concat(et.cod_festabelecimento, ' - ', et.nom_estabelecimento, ' - Perfil ', "
        "et.flg_perfil)");
    const QString licenca = Licenca.isEmpty() ? QString()
                                              : QStringLiteral("and ct.cnpj_licenca = ") +
                                                    TConexaoServidor::Texto(Licenca);
    return QStringLiteral(
               "select et.cod_festabelecimento as chave_combo, %1 as desc_combo, "
               "et.num_ie_estabelecimento, et.cod_fcontribuinte, et.nom_estabelecimento, "
               "mn.des_municipio, et.end_logr_estabelecimento, et.end_num_estabelecimento, "
               "et.end_compl_estabelecimento, et.end_bairro_estabelecimento, "
               "et.flg_ind_atividade, ct.flg_ind_ativ, ct.flg_inc_trib, et.cod_fmunicipio "
               "from tab_festabelecimento et "
               "inner join tab_fmunicipio mn on mn.cod_fmunicipio = et.cod_fmunicipio "
               "inner join tab_fcontribuinte ct on ct.cod_fcontribuinte = et.cod_fcontribuinte "
               "where %2 "
               "and et.cod_fcontribuinte = %3 %4 "
               "order by et.cod_festabelecimento")
        .arg(descricao, PesquisaSemAcento::CondicaoLike(descricao, padrao),
             TConexaoServidor::Texto(cod_fcontribuinte), licenca);
}

QString TEstabelecimento::SQLComboEstabelecimentoChave(const QString& cod_fcontribuinte,
                                                       const QString& cod_festabelecimento) {
    return QStringLiteral(
               "select et.cod_festabelecimento as chave_combo, concat(et.cod_festabelecimento, "
               "' - ', et.nom_estabelecimento, ' - Perfil ', et.flg_perfil) as desc_combo, "
               "et.cod_fcontribuinte, et.cod_festabelecimento, et.cod_fmunicipio "
               "from tab_festabelecimento et where et.cod_festabelecimento = %1 "
               "and et.cod_fcontribuinte = %2")
        .arg(TConexaoServidor::Texto(cod_festabelecimento),
             TConexaoServidor::Texto(cod_fcontribuinte));
}

bool TEstabelecimento::EstabelecimentoCadastradoNoHistorico() {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select 1 from tab_festabelecimento_historico where cod_fcontribuinte = "
                       "%1 and cod_festabelecimento = %2 and cod_historico = 1")
            .arg(TConexaoServidor::Texto(cod_fcontribuinte),
                 TConexaoServidor::Texto(cod_festabelecimento)),
        ds);
    return !ds.IsEmpty();
}

QString TEstabelecimento::RetornarDescCampo(const QString& NomeCampo) {
    static const QHash<QString, QString> kLegendas = {
        {QStringLiteral("COD_FCONTRIBUINTE"), QStringLiteral("Contribuinte")},
        {QStringLiteral("COD_FESTABELECIMENTO"), QStringLiteral("Estabelecimento")},
        {QStringLiteral("NOM_ESTABELECIMENTO"), QStringLiteral("Nome empresarial")},
        {QStringLiteral("COD_FUF"), QStringLiteral("UF")},
        {QStringLiteral("NUM_IE_ESTABELECIMENTO"), QStringLiteral("IE/RG")},
        {QStringLiteral("COD_FMUNICIPIO"), QStringLiteral("Município")},
        {QStringLiteral("NUM_IM_ESTABELECIMENTO"), QStringLiteral("IM/CMM")},
        {QStringLiteral("NUM_SUFRAMA_ESTABELECIMENTO"), QStringLiteral("Suframa")},
        {QStringLiteral("FLG_STATUS_REG"), QStringLiteral("Status")},
        {QStringLiteral("FLG_IND_ESCRI"), QStringLiteral("CIT")},
        {QStringLiteral("COD_FSISTEMA"), QStringLiteral("Origem")},
        {QStringLiteral("END_LOGR_ESTABELECIMENTO"), QStringLiteral("Logradouro")},
        {QStringLiteral("END_NUM_ESTABELECIMENTO"), QStringLiteral("Nro")},
        {QStringLiteral("END_COMPL_ESTABELECIMENTO"), QStringLiteral("Complemento")},
        {QStringLiteral("END_BAIRRO_ESTABELECIMENTO"), QStringLiteral("Bairro")},
        {QStringLiteral("END_CEP"), QStringLiteral("CEP")},
        {QStringLiteral("END_CONTATO"), QStringLiteral("Contato")},
        {QStringLiteral("END_FONE"), QStringLiteral("Fone")},
        {QStringLiteral("END_FAX"), QStringLiteral("Fax")},
        {QStringLiteral("FLG_PERFIL"), QStringLiteral("Perfil")},
        {QStringLiteral("FLG_IND_ATIVIDADE"), QStringLiteral("Atividade Fiscal")},
        {QStringLiteral("NOM_EMAIL"), QStringLiteral("E-Mail")},
        {QStringLiteral("NOM_FANTASIA"), QStringLiteral("Fantasia")},
        {QStringLiteral("COD_CNAE"), QStringLiteral("CNAE")},
        {QStringLiteral("COD_CLAS_ESTAB_IND"), QStringLiteral("Classificação Industrial")},
        {QStringLiteral("DES_MUNICIPIO"), QStringLiteral("Desc. Município")},
        {QStringLiteral("DES_DESCRICAO"), QStringLiteral("Descrição")},
    };
    const auto it = kLegendas.constFind(NomeCampo.toUpper());
    return it != kLegendas.constEnd() ? *it : TClasseNegocio::RetornarDescCampo(NomeCampo);
}

void TEstabelecimento::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocio::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    const QString n = Campo->FieldName().toUpper();
    if (n == QLatin1String("COD_FCONTRIBUINTE") || n == QLatin1String("COD_FESTABELECIMENTO"))
        Campo->SetEditMask(TDocumentosFiscais::RetornarMascaraCNPJCPFValido(false));
    else if (n == QLatin1String("END_CEP"))
        Campo->SetEditMask(TDocumentosFiscais::RetornarMascaraCEPValido());
    else if (n == QLatin1String("END_FONE") || n == QLatin1String("END_FAX"))
        Campo->SetEditMask(TDocumentosFiscais::RetornarMascaraTelefoneFaxValido());
}

QString TEstabelecimento::ApuracaoCreditoToString(TTipoApuracaoCredito v) {
    return TiposFiscaisGenerico::Codigo(kApuracaoCredito, int(v));
}
QString TEstabelecimento::ApuracaoCreditoToDescricao(TTipoApuracaoCredito v) {
    return TiposFiscaisGenerico::Descricao(kApuracaoCredito, int(v));
}
QString TEstabelecimento::IndicadorAtividadeFiscalToString(TTipoIndicadorAtividadeFiscal v) {
    return TiposFiscaisGenerico::Codigo(kAtividadeFiscal, int(v));
}
QString TEstabelecimento::IndicadorAtividadeFiscalToDescricao(TTipoIndicadorAtividadeFiscal v) {
    return TiposFiscaisGenerico::Descricao(kAtividadeFiscal, int(v));
}
QString TEstabelecimento::IndicadorPerfilToString(TTipoIndicadorPerfil v) {
    return TiposFiscaisGenerico::Codigo(kPerfil, int(v));
}
QString TEstabelecimento::IndicadorPerfilToDescricao(TTipoIndicadorPerfil v) {
    return TiposFiscaisGenerico::Descricao(kPerfil, int(v));
}

void TEstabelecimento::MontarDataSetApuracaoCredito(TClientDataSet* DataSet) {
    TiposFiscaisGenerico::MontarDataSet(kApuracaoCredito, DataSet, 1, 100,
                                        TiposFiscaisGenerico::MensagemDataSetNaoInformado());
}
void TEstabelecimento::MontarDataSetIndicadorAtividadeFiscal(TClientDataSet* DataSet) {
    TiposFiscaisGenerico::MontarDataSet(kAtividadeFiscal, DataSet, 1, 100,
                                        TiposFiscaisGenerico::MensagemDataSetNaoInformado());
}
void TEstabelecimento::MontarDataSetIndicadorPerfil(TClientDataSet* DataSet) {
    TiposFiscaisGenerico::MontarDataSet(kPerfil, DataSet, 1, 100,
                                        TiposFiscaisGenerico::MensagemDataSetNaoInformado());
}
