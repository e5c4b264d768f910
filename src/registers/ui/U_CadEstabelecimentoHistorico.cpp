#include "U_CadEstabelecimentoHistorico.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QRegularExpressionValidator>

#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DBEditMascaraVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DataSource.h"
#include "U_Estabelecimento.h"
#include "U_EstabelecimentoHistorico.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_LookupComboVorstal.h"

TF_CadEstabelecimentoHistorico::TF_CadEstabelecimentoHistorico(QWidget* owner,
                                                               TConexaoServidor* ConexaoServidor,
                                                               TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadEstabelecimentoHistorico"));
    using namespace CamposCadastro;
    auto* l = new QFormLayout(P_Dados());
    TDataSource* ds = DS_Dados();
    const QString fone = FuncoesBasicas::RetornarMascaraTelefoneFaxValido();
    E_NOM_ESTABELECIMENTO =
        Edit(l, ds, QStringLiteral("E_NOM_ESTABELECIMENTO"), QStringLiteral("NOM_ESTABELECIMENTO"),
             QStringLiteral("Estabelecimento"));
    E_NOM_FANTASIA = Edit(l, ds, QStringLiteral("E_NOM_FANTASIA"), QStringLiteral("NOM_FANTASIA"),
                          QStringLiteral("Nome Fantasia"));
    E_NUM_IE_ESTABELECIMENTO =
        Edit(l, ds, QStringLiteral("E_NUM_IE_ESTABELECIMENTO"),
             QStringLiteral("NUM_IE_ESTABELECIMENTO"), QStringLiteral("Inscrição Estadual/RG"));
    connect(E_NUM_IE_ESTABELECIMENTO, &QLineEdit::editingFinished, this,
            [this] { E_NUM_IE_ESTABELECIMENTOExit(); });
    E_NUM_IM_ESTABELECIMENTO =
        Edit(l, ds, QStringLiteral("E_NUM_IM_ESTABELECIMENTO"),
             QStringLiteral("NUM_IM_ESTABELECIMENTO"), QStringLiteral("Inscrição Municipal/CCM"));
    E_NUM_SUFRAMA_ESTABELECIMENTO =
        Edit(l, ds, QStringLiteral("E_NUM_SUFRAMA_ESTABELECIMENTO"),
             QStringLiteral("NUM_SUFRAMA_ESTABELECIMENTO"), QStringLiteral("Suframa"));
    TClientDataSet opcoes;
    TEstabelecimento::MontarDataSetApuracaoCredito(&opcoes);
    DBC_FLG_IND_ESCRI =
        Combo(l, ds, QStringLiteral("DBC_FLG_IND_ESCRI"), QStringLiteral("FLG_IND_ESCRI"),
              QStringLiteral("Indicador de Apuração das Contribuições e Créditos"), opcoes);
    TEstabelecimento::MontarDataSetIndicadorAtividadeFiscal(&opcoes);
    DBC_FLG_IND_ATIVIDADE =
        Combo(l, ds, QStringLiteral("DBC_FLG_IND_ATIVIDADE"), QStringLiteral("FLG_IND_ATIVIDADE"),
              QStringLiteral("Tipo de Atividade"), opcoes);
    TEstabelecimento::MontarDataSetIndicadorPerfil(&opcoes);
    DBC_FLG_PERFIL = Combo(l, ds, QStringLiteral("DBC_FLG_PERFIL"), QStringLiteral("FLG_PERFIL"),
                           QStringLiteral("Perfil"), opcoes);
    E_END_LOGR_ESTABELECIMENTO =
        Edit(l, ds, QStringLiteral("E_END_LOGR_ESTABELECIMENTO"),
             QStringLiteral("END_LOGR_ESTABELECIMENTO"), QStringLiteral("Lograduro"));
    E_END_NUM_ESTABELECIMENTO =
        Edit(l, ds, QStringLiteral("E_END_NUM_ESTABELECIMENTO"),
             QStringLiteral("END_NUM_ESTABELECIMENTO"), QStringLiteral("Nro"));
    E_END_NUM_ESTABELECIMENTO->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), E_END_NUM_ESTABELECIMENTO));
    E_END_COMPL_ESTABELECIMENTO =
        Edit(l, ds, QStringLiteral("E_END_COMPL_ESTABELECIMENTO"),
             QStringLiteral("END_COMPL_ESTABELECIMENTO"), QStringLiteral("Complemento"));
    E_END_BAIRRO_ESTABELECIMENTO =
        Edit(l, ds, QStringLiteral("E_END_BAIRRO_ESTABELECIMENTO"),
             QStringLiteral("END_BAIRRO_ESTABELECIMENTO"), QStringLiteral("Bairro"));
    E_END_CEP = EditMascara(l, ds, QStringLiteral("E_END_CEP"), QStringLiteral("END_CEP"),
                            QStringLiteral("CEP"), FuncoesBasicas::RetornarMascaraCEPValido());
    E_END_FONE = EditMascara(l, ds, QStringLiteral("E_END_FONE"), QStringLiteral("END_FONE"),
                             QStringLiteral("Fone"), fone);
    E_END_FAX = EditMascara(l, ds, QStringLiteral("E_END_FAX"), QStringLiteral("END_FAX"),
                            QStringLiteral("FAX"), fone);
    E_END_CONTATO = Edit(l, ds, QStringLiteral("E_END_CONTATO"), QStringLiteral("END_CONTATO"),
                         QStringLiteral("Contato"));
    E_NOM_EMAIL = Edit(l, ds, QStringLiteral("E_NOM_EMAIL"), QStringLiteral("NOM_EMAIL"),
                       QStringLiteral("E-mail"));
    LC_COD_FMUNICIPIO = LookupMunicipio(l, ds, QStringLiteral("LC_COD_FMUNICIPIO"), true);
    LC_COD_FSISTEMA = LookupSistema(l, ds, QStringLiteral("LC_COD_FSISTEMA"));
    LC_COD_CNAE = LookupCNAE(l, ds, QStringLiteral("LC_COD_CNAE"));
    E_DTA_VIGENCIA = Data(l, ds, QStringLiteral("E_DTA_VIGENCIA"), QStringLiteral("DTA_VIGENCIA"),
                          QStringLiteral("Data Vigência"));
    E_DTA_INATIVACAO = Data(l, ds, QStringLiteral("E_DTA_INATIVACAO"),
                            QStringLiteral("DTA_INATIVACAO"), QStringLiteral("Data Inativação"));
}

void TF_CadEstabelecimentoHistorico::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TEstabelecimentoHistorico::staticMetaObject;
    FTituloFormulario = QStringLiteral("Módulo de Histórico do Estabelecimento");
    FHelpContext = QStringLiteral("EstabelecimentoHistorico");
}

void TF_CadEstabelecimentoHistorico::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                             TClientDataSet* DataSet) {
    const auto* pai = qobject_cast<const TEstabelecimento*>(ObjetoPai);
    auto definir = [DataSet](const QString& campo, const QVariant& v) {
        if (TField* f = DataSet->FindField(campo))
            f->SetValue(v);
    };
    if (pai != nullptr && DataSet != nullptr && FTipoOperacao == toInclusao) {
        definir(QStringLiteral("COD_FCONTRIBUINTE"), pai->cod_fcontribuinte);
        definir(QStringLiteral("COD_FESTABELECIMENTO"), pai->cod_festabelecimento);
        for (const QString& c : TEstabelecimentoHistorico::ColunasDescritivas())
            if (c != QLatin1String("cnpj_licenca"))
                definir(c.toUpper(), pai->property(c.toLatin1().constData()));
        definir(QStringLiteral("FLG_STATUS_REG"), 1);
        definir(QStringLiteral("DTA_VIGENCIA"), QVariant(FConexaoServidor->PegarDataServidorBD()));
        definir(QStringLiteral("COD_HISTORICO"), 1);
    }
    if (DataSet != nullptr && (DataSet->State() == dsInsert || DataSet->State() == dsEdit))
        definir(QStringLiteral("COD_FSISTEMA"), QStringLiteral("LEDRAVON01"));
    LC_COD_FSISTEMA->setEnabled(false);
}

void TF_CadEstabelecimentoHistorico::E_NUM_IE_ESTABELECIMENTOExit() {
    TClientDataSet* ds = DS_Dados()->DataSet();
    if (ds == nullptr || (ds->State() != dsInsert && ds->State() != dsEdit))
        return;
    TField* f = ds->FindField(QStringLiteral("NUM_IE_ESTABELECIMENTO"));
    if (f != nullptr && f->AsString() != QLatin1String("ISENTO"))
        f->SetAsString(FuncoesBasicas::SomenteNumeros(f->AsString()));
}

void TF_CadEstabelecimentoHistorico::ValidarFilho() {
    TClientDataSet* ds = DS_Dados()->DataSet();
    const QString uf = CamposCadastro::UFDoMunicipio(LC_COD_FMUNICIPIO);
    if (!uf.isEmpty() && ds != nullptr && (ds->State() == dsInsert || ds->State() == dsEdit))
        ds->FieldByName(QStringLiteral("COD_FUF"))->SetAsString(uf);
    TF_CadastroFilhoPadrao::ValidarFilho();
}
