// The importer's reading of a CF-e SAT (consumer receipt, model 59): a sale becomes one ECF
// movement row per item of the issuing establishment, with the SAT device registered as its
// ECF; a cancellation adds a cancelled copy of every stored row of the cancelled coupon.

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMetaProperty>
#include <QScopeGuard>
#include <QSet>
#include <functional>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DocumentoXml.h"
#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_FuncoesBasicas.h"
#include "U_ImportaXmlNfe.h"
#include "U_LeitorXml.h"
#include "U_MovtoECF.h"
#include "U_ValorXml.h"

namespace {

const QString kSistemaCFe = QStringLiteral("VOLMERIK  ");
const QString kMascaraQtdCFe = QStringLiteral("###0.00000");
const QString kMascaraValorCFe = QStringLiteral("########0.00");
const QString kMascaraQtdBaseCFe = QStringLiteral("########0.00#");
const QString kMascaraAlqQtdCFe = QStringLiteral("########0.00##");
const QString kFalhaConexaoCFe = QStringLiteral("Falha na conexão com o servidor. Erro:  ");
const QDate kDataZeroCFe(1899, 12, 30);

// The refusal of the coupon's item numbers (the nItem of each det): one that is no integer or
// that two items share; empty when each item has its own.
QString NumerosDosItensCFe(const QDomElement& InfCFe) {
    QSet<int> vistos;
    for (QDomElement det = InfCFe.firstChildElement(); !det.isNull();
         det = det.nextSiblingElement()) {
        if (DocumentoXml::Nome(det) != QLatin1String("det"))
            continue;
        try {
            ValorXml::NumeroItem(det.attribute(QStringLiteral("nItem")), vistos);
        } catch (const EConversaoXml& e) {
            return e.Message;
        }
    }
    return QString();
}

// The numbers the reading takes: an empty one is read too, and refused, never taken as zero.
bool NumeroCFe(const QString& Nome) {
    for (const char* n : {"qCom", "vItem", "vDesc", "vOutro", "pICMS", "vICMS", "vBC", "pPIS",
                          "vPIS", "qBCProd", "vAliqProd", "pCOFINS", "vCOFINS"})
        if (Nome == QLatin1String(n))
            return true;
    return false;
}

double NormalizarCFe(const QString& Mascara, double Valor) {
    double r = 0;
    return TryStrToFloat(FormatFloat(Mascara, Valor), r) ? r : 0;
}

// The groups of an item's taxes, by their whole names: the totals (ICMSTot) and the
// substitution groups (PISST, COFINSST) are no item ICMS, PIS or COFINS.
bool GrupoEntre(const QString& Grupo, std::initializer_list<const char*> Nomes) {
    for (const char* n : Nomes)
        if (Grupo == QLatin1String(n))
            return true;
    return false;
}

bool GrupoICMSItem(const QString& Grupo) {
    return GrupoEntre(Grupo, {"ICMS00", "ICMS40", "ICMSSN102", "ICMSSN900"});
}

bool GrupoPISItem(const QString& Grupo) {
    return GrupoEntre(Grupo, {"PISAliq", "PISQtde", "PISNT", "PISSN", "PISOutr"});
}

bool GrupoCOFINSItem(const QString& Grupo) {
    return GrupoEntre(Grupo, {"COFINSAliq", "COFINSQtde", "COFINSNT", "COFINSSN", "COFINSOutr"});
}

QString CodigoCSTCFe(const QString& Texto) {
    return Texto.size() > 2 ? Texto : QStringLiteral("0") + Texto;
}

}  // namespace

bool TImportaXmlNfe::CFeCadastrado(const QString& Chave, const QString& Estabelecimento) {
    if (Chave.trimmed().isEmpty())
        return false;
    return Existe(QStringLiteral("select chv_cfe from tab_fmovto_ecf where ") +
                  FiltroContribuinte() + QStringLiteral(" and cod_festabelecimento = ") +
                  TConexaoServidor::Texto(Estabelecimento) + QStringLiteral(" and chv_cfe = ") +
                  TConexaoServidor::Texto(Chave) + QStringLiteral(" limit 1"));
}

void TImportaXmlNfe::CarregaAssociacao() {
    FAssociacao.clear();
    FLoja.clear();
    try {
        // The store register belongs to the ERP's schema and is usually absent.
        if (FRcLojasExiste < 0)
            FRcLojasExiste = FConexaoServidor->ExecSQLExiste(QStringLiteral(
                                 "select 1 where to_regclass('rclojas') is not null"))
                                 ? 1
                                 : 0;
        if (FRcLojasExiste == 0)
            return;
        TClientDataSet ds;
        FConexaoServidor->AbrirSQL(
            QStringLiteral("select lj_associacao, lj_codig from rclojas where lj_cgc = ") +
                TConexaoServidor::Texto(FEstabelecimento),
            ds);
        if (!ds.Active() || ds.IsEmpty())
            return;
        ds.First();
        FAssociacao = ds.Fields(0)->AsString();
        FLoja = ds.Fields(1)->AsString();
    } catch (const std::exception& e) {
        GravarLog(tlErro, kFalhaConexaoCFe + MensagemExcecao(e), true);
        FAssociacao.clear();
        FLoja.clear();
    }
}

void TImportaXmlNfe::LimparMovtoECF() {
    if (!FMovtoECF)
        return;
    TMovtoECF& m = *FMovtoECF;
    m.cod_fproduto.clear();
    m.cod_fbarras.clear();
    m.cod_fncm.clear();
    m.cod_fcfop = 0;
    m.und_mvto_ecf.clear();
    m.qtd_item = 0;
    m.vlr_desconto = 0;
    m.vlr_acrescimo = 0;
    m.vlr_item = 0;
    m.cod_fcst_icms.clear();
    m.alq_icms = 0;
    m.vlr_icms = 0;
    m.vlr_bc_icms = 0;
    m.flg_ind_trib.clear();
    m.cod_fcst_pis = 0;
    m.vlr_bc_pis = 0;
    m.alq_pis = 0;
    m.vlr_pis = 0;
    m.qtd_base_calc_pis = 0;
    m.alq_pis_qtd = 0;
    m.cod_fcst_cofins = 0;
    m.vlr_bc_cofins = 0;
    m.alq_cofins = 0;
    m.vlr_cofins = 0;
    m.alq_cofins_qtd = 0;
    m.qtd_base_calc_cofins = 0;
    m.vlr_pis_st = 0;
    m.vlr_cofins_st = 0;
    m.num_fmovto_ecf = 0;
}

void TImportaXmlNfe::RegistrarLogMovto(const QString& Mensagem) {
    TMovtoECF& m = *FMovtoECF;
    try {
        m.Setlog_msg(Mensagem);
        m.Setlog_id(m.PegarProximoSequencialLog());
        m.Setlog_data(TDateTime::FromQDate(QDate::currentDate()));
        m.IncluirLog();
    } catch (const EVorstalException& e) {
        GravarLog(tlErro, Mensagem + QStringLiteral(" | Log não gravado: ") + e.Message, true);
    }
}

void TImportaXmlNfe::EfetuarValidacao() {
    TMovtoECF& m = *FMovtoECF;
    // A register found (or created) once in this run is not asked for again.
    const auto conhecido = [this](const QString& Chave, const std::function<bool()>& Consulta) {
        if (FCadastrosCFe.contains(Chave))
            return true;
        if (!Consulta())
            return false;
        FCadastrosCFe.insert(Chave);
        return true;
    };
    const auto produtoCadastrado = [&](const QString& Produto) {
        return conhecido(QStringLiteral("P|") + Produto,
                         [&] { return ProdutoCadastrado(Produto); });
    };
    m.num_fmovto_ecf = m.PegarProximoSequencial();
    const QString produto = m.cod_fproduto.trimmed();
    const QString barras = m.cod_fbarras.trimmed();
    bool criarProduto = false;
    bool criarGTIN = false;
    QString textoLog;
    if (produto == barras || (produto.isEmpty() && !barras.isEmpty())) {
        const QString dono = GTINCadastrado(barras);
        if (!dono.isEmpty())
            m.cod_fproduto = dono;
        else
            textoLog =
                QStringLiteral("XML CFe NÃO IMPORTADO - CÓDIGO DE BARRAS NÃO CADASTRADO | CFe") +
                m.chv_cfe + QStringLiteral(" | ") + FArquivoCFe;
    } else if (!produto.isEmpty() && !barras.isEmpty()) {
        if (produtoCadastrado(produto)) {
            m.cod_fproduto = produto;
            criarGTIN = !conhecido(QStringLiteral("G|") + barras + QLatin1Char('|') + produto,
                                   [&] { return GTINCadastradoProd(barras, produto); });
        } else {
            criarProduto = true;
            criarGTIN = true;
        }
    } else if (!produto.isEmpty()) {
        m.cod_fbarras.clear();
        criarProduto = !produtoCadastrado(produto);
    }
    const QString unidade = m.und_mvto_ecf.toUpper();
    if (!conhecido(QStringLiteral("U|") + unidade, [&] { return UnidadeCadastrada(unidade); }))
        GravarUnidade(unidade);
    if (criarProduto)
        GravarProduto(m.cod_fproduto, FNomeProduto.left(120), m.cod_fbarras, QString(),
                      m.und_mvto_ecf, m.cod_fncm, m.cod_ftipo_ativ_item, m.cod_ftipi,
                      FuncoesBasicas::StringVaziaToInt(m.cod_fncm.left(2)), 0, m.alq_icms, 1, 0, 0,
                      0);
    if (criarGTIN)
        GravarGTIN(m.cod_fproduto, m.cod_fbarras, m.und_mvto_ecf);
    if (!textoLog.isEmpty()) {
        GravarLog(tlAlerta, textoLog, true);
        RegistrarLogMovto(textoLog);
    }
    if (m.cod_fbarras.isEmpty())
        m.cod_fbarras = QStringLiteral("0000000000000");
    const QString ecf = QStringLiteral("E|") + m.cod_festabelecimento + QLatin1Char('|') +
                        QString::number(m.num_ecf);
    if (!conhecido(ecf, [&] { return ECFCadastrado(m.cod_festabelecimento, m.num_ecf); }))
        GravarECF(m.cod_festabelecimento, m.cod_fmodelo, m.num_ecf);
}

void TImportaXmlNfe::GravarItemCFe(int nItem) {
    if (!FRecusaLeitura.isEmpty())
        return;
    // Kept until the coupon ends: its items are checked and stored together.
    FItensCFe.push_back(RetratoItemCFe(nItem));
}

TImportaXmlNfe::TItemCFePendente TImportaXmlNfe::RetratoItemCFe(int nItem) {
    TMovtoECF& m = *FMovtoECF;
    TItemCFePendente item;
    item.nItem = nItem;
    item.NomeProduto = FNomeProduto;
    // The movement's own columns; the persistence state of the base class is not an item's.
    const QMetaObject* mo = m.metaObject();
    for (int i = TClasseNegocioFilho::staticMetaObject.propertyCount(); i < mo->propertyCount();
         ++i) {
        const QMetaProperty p = mo->property(i);
        if (p.isWritable())
            item.Valores.append({p, p.read(&m)});
    }
    return item;
}

void TImportaXmlNfe::RestaurarItemCFe(const TItemCFePendente& Item) {
    for (const auto& [propriedade, valor] : Item.Valores)
        propriedade.write(FMovtoECF.get(), valor);
    FNomeProduto = Item.NomeProduto;
}

void TImportaXmlNfe::ValidarItensCFe() {
    TMovtoECF& m = *FMovtoECF;
    std::vector<TItemCFePendente> validados;
    for (const TItemCFePendente& item : FItensCFe) {
        RestaurarItemCFe(item);
        EfetuarValidacao();
        if (m.chv_cfe.trimmed().isEmpty() || m.nr_seq_oper.trimmed().isEmpty()) {
            FProcessada = false;
            continue;
        }
        validados.push_back(RetratoItemCFe(item.nItem));
    }
    FItensCFe = std::move(validados);
}

QString TImportaXmlNfe::GravarCupomCFe() {
    TMovtoECF& m = *FMovtoECF;
    m.SetFlgControlaTransacao(false);
    const auto devolver = qScopeGuard([&m] { m.SetFlgControlaTransacao(true); });
    FConexaoServidor->StartTransaction();
    const TItemCFePendente* recusado = nullptr;
    QString motivo;
    try {
        for (const TItemCFePendente& item : FItensCFe) {
            RestaurarItemCFe(item);
            recusado = &item;
            m.Incluir();
            recusado = nullptr;
        }
        FConexaoServidor->CommitTransaction();
        return QString();
    } catch (const EVorstalException& e) {
        motivo = e.Message2.isEmpty() || e.Message.contains(e.Message2)
                     ? e.Message
                     : e.Message + QStringLiteral(" ") + e.Message2;
    }
    if (FConexaoServidor->InTransaction())
        FConexaoServidor->RollBackTransaction();
    VerificarSessaoDocumento();
    QString texto = motivo;
    if (recusado != nullptr) {
        texto = QStringLiteral("Item %1: ").arg(recusado->nItem) + motivo;
        RestaurarItemCFe(*recusado);
        RegistrarLogMovto(texto);
    }
    return texto;
}

void TImportaXmlNfe::PercorrerCFe(const QDomElement& Raiz) {
    if (!FMovtoECF) {
        CarregaAssociacao();
        FMovtoECF = TClasseNegocio::Novo<TMovtoECF>(FConexaoServidor, nullptr);
        TMovtoECF& m = *FMovtoECF;
        m.Setcnpj_licenca(FCnpjLicenca);
        m.SetFlgIntegracao(true);
        m.SetFlgControlaTransacao(true);
        m.cod_fcontribuinte = FContribuinte;
        if (!FAssociacao.trimmed().isEmpty())
            m.lj_associacao = FAssociacao.trimmed().toLongLong();
        if (!FLoja.trimmed().isEmpty())
            m.lj_codig = FLoja.trimmed().toLongLong();
        m.Setflg_status_reg(0);
        m.cod_fsistema = kSistemaCFe;
        m.cod_fmodelo = QStringLiteral("59");
        m.cod_ftipo_ativ_item = 0;
        m.cod_ftipi = 0;
    }
    const auto nomePai = [](const QDomElement& Elemento) {
        const QDomNode pai = Elemento.parentNode();
        return pai.isElement() ? DocumentoXml::Nome(pai) : QString();
    };
    // An item of the coupon: a det of infCFe with content.
    const auto item = [&nomePai](const QDomElement& Elemento) {
        return Elemento.hasChildNodes() && DocumentoXml::Nome(Elemento) == QLatin1String("det") &&
               nomePai(Elemento) == QLatin1String("infCFe");
    };
    DocumentoXml::Percorrer(
        Raiz,
        [&](const QDomElement& Elemento) {
            // An element without content has nothing to give, but a number must hold one; one
            // whose text a comment splits is read once, its text whole.
            if (!Elemento.hasChildNodes() && !NumeroCFe(DocumentoXml::Nome(Elemento)))
                return;
            GravarCfe(Elemento, nomePai(Elemento));
        },
        [&](const QDomElement& Elemento) {
            // An item is kept as soon as its det ends, with nothing read after it.
            if (item(Elemento)) {
                GravarItemCFe(Elemento.attribute(QStringLiteral("nItem")).toInt());
                LimparMovtoECF();
            }
        });
}

void TImportaXmlNfe::GravarCfe(const QDomElement& Elemento, const QString& noPai) {
    if (!FMovtoECF || FMovtoECF->cod_fcontribuinte.trimmed().isEmpty())
        return;
    TMovtoECF& m = *FMovtoECF;
    const QString nome = DocumentoXml::Nome(Elemento);
    const QString texto = DocumentoXml::Texto(Elemento);
    const auto e = [&nome](const char* Nome) { return nome == QLatin1String(Nome); };
    // The element's number written with the mask and read back.
    const auto Normalizado = [&](const QString& Mascara, const QString& Texto) {
        return NormalizarCFe(Mascara, ValorXml::Numero(nome, Texto));
    };
    const auto g = [&noPai](const char* Grupo) { return noPai == QLatin1String(Grupo); };
    try {
        if (e("infCFe"))
            m.chv_cfe = Elemento.attribute(QStringLiteral("Id")).mid(3);
        if (e("nserieSAT"))
            FNum_fab_ecf = texto;
        if (e("nCFe"))
            m.nr_seq_oper = texto;
        if (e("dEmi")) {
            const QDate data(texto.mid(0, 4).toInt(), texto.mid(4, 2).toInt(),
                             texto.mid(6, 2).toInt());
            if (!data.isValid())
                throw EConversaoXml(ValorXml::Motivo(
                    nome, QStringLiteral("'%1' não é uma data válida.").arg(texto)));
            FDataXML = TDateTime::FromQDate(data);
            m.dta_movto_ecf = data;
            if (FDataSet) {
                FDataSet->Edit();
                TField* maxima = FDataSet->FieldByName(QStringLiteral("DATA_MAX"));
                TField* minima = FDataSet->FieldByName(QStringLiteral("DATA_MIN"));
                if (maxima->AsDateTime().date() < data)
                    maxima->SetValue(DataHoraParede(data));
                const QDate atual = minima->AsDateTime().date();
                if (atual == kDataZeroCFe || atual >= data)
                    minima->SetValue(DataHoraParede(data));
                FDataSet->Post();
            }
        }
        if (e("numeroCaixa")) {
            m.num_ecf = ValorXml::Inteiro(nome, texto);
            m.ecf_numero = FormatFloat(QStringLiteral("0000"), double(m.num_ecf));
        }
        if (e("CNPJ") && g("emit") && EstabelecimentoValido(texto))
            m.cod_festabelecimento = texto;
        if ((e("CNPJ") || e("CPF")) && g("dest"))
            m.cod_fparticipante = texto;
        if (e("xNome") && g("dest"))
            m.nom_participante = texto;
        if (g("prod")) {
            if (e("cProd")) {
                m.cod_fproduto = texto;
                m.cod_fbarras.clear();
            }
            if (e("xProd"))
                FNomeProduto = texto;
            if (e("cEAN"))
                m.cod_fbarras = FuncoesBasicas::SomenteNumeros(Elemento.text()).trimmed();
            if (e("NCM"))
                m.cod_fncm = texto;
            if (e("CFOP"))
                m.cod_fcfop = ValorXml::Inteiro(nome, texto);
            if (e("uCom"))
                m.und_mvto_ecf = texto.toUpper();
            if (e("qCom"))
                m.qtd_item = Normalizado(kMascaraQtdCFe, texto);
            if (e("vDesc"))
                m.vlr_desconto = ValorXml::Numero(nome, texto);
            if (e("vOutro"))
                m.vlr_acrescimo = ValorXml::Numero(nome, texto);
            if (e("vItem"))
                m.vlr_item = Normalizado(kMascaraValorCFe, texto);
        }
        if (GrupoICMSItem(noPai)) {
            if (e("CST") || e("CSOSN"))
                m.cod_fcst_icms = CodigoCSTCFe(texto);
            if (e("pICMS"))
                m.alq_icms = Normalizado(kMascaraQtdCFe, texto);
            if (e("vICMS")) {
                m.vlr_icms = Normalizado(kMascaraValorCFe, texto);
                // An ICMS value given (zero too) has the item's value as its base.
                m.vlr_bc_icms =
                    texto.trimmed().isEmpty() ? 0 : NormalizarCFe(kMascaraValorCFe, m.vlr_item);
            }
            if (m.cod_fcst_icms == QLatin1String("060"))
                m.flg_ind_trib = QStringLiteral("F");
            else if (m.cod_fcst_icms == QLatin1String("040") ||
                     m.cod_fcst_icms == QLatin1String("041"))
                m.flg_ind_trib = QStringLiteral("I");
            else
                m.flg_ind_trib = QStringLiteral("T");
        }
        if (GrupoPISItem(noPai)) {
            if (e("CST"))
                m.cod_fcst_pis = ValorXml::Inteiro(nome, texto);
            if (e("vBC"))
                m.vlr_bc_pis = Normalizado(kMascaraValorCFe, texto);
            if (e("pPIS"))
                m.alq_pis = Normalizado(kMascaraQtdCFe, texto);
            if (e("vPIS"))
                m.vlr_pis = Normalizado(kMascaraValorCFe, texto);
            if (e("qBCProd"))
                m.qtd_base_calc_pis = Normalizado(kMascaraQtdBaseCFe, texto);
            if (e("vAliqProd"))
                m.alq_pis_qtd = Normalizado(kMascaraAlqQtdCFe, texto);
            if (m.vlr_pis > 0 && m.vlr_bc_pis == 0)
                m.vlr_bc_pis = NormalizarCFe(kMascaraValorCFe, m.vlr_item);
        }
        if (GrupoCOFINSItem(noPai)) {
            if (e("CST"))
                m.cod_fcst_cofins = ValorXml::Inteiro(nome, texto);
            if (e("vBC"))
                m.vlr_bc_cofins = Normalizado(kMascaraValorCFe, texto);
            if (e("pCOFINS"))
                m.alq_cofins = Normalizado(kMascaraQtdCFe, texto);
            if (e("vCOFINS"))
                m.vlr_cofins = Normalizado(kMascaraValorCFe, texto);
            if (e("vAliqProd"))
                m.alq_cofins_qtd = Normalizado(kMascaraAlqQtdCFe, texto);
            if (e("qBCProd"))
                m.qtd_base_calc_cofins = Normalizado(kMascaraQtdBaseCFe, texto);
            if (m.vlr_cofins > 0 && m.vlr_bc_cofins == 0)
                m.vlr_bc_cofins = NormalizarCFe(kMascaraValorCFe, m.vlr_item);
        }
        if (g("PISST") && e("vPIS"))
            m.vlr_pis_st = Normalizado(kMascaraValorCFe, texto);
        if (g("COFINSST") && e("vCOFINS"))
            m.vlr_cofins_st = Normalizado(kMascaraValorCFe, texto);
    } catch (const EVorstalException& erro) {
        // A value that cannot be taken refuses the coupon once the walk ends; the first names
        // it.
        if (FRecusaLeitura.isEmpty())
            FRecusaLeitura = erro.Message;
    }
}

int TImportaXmlNfe::GravarCFeCanc() {
    // Every column the copy keeps as it stands.
    static const QString kCopiadas = QStringLiteral(
        "cod_fcontribuinte, lj_associacao, lj_codig, flg_status_reg, cod_fsistema, cod_fmodelo, "
        "cod_ftipo_ativ_item, cod_ftipi, chv_cfe, nr_seq_oper, dta_movto_ecf, num_ecf, "
        "ecf_numero, cod_festabelecimento, cod_fparticipante, nom_participante, cod_fproduto, "
        "cod_fbarras, cod_fncm, cod_fcfop, und_mvto_ecf, vlr_desconto, vlr_acrescimo, "
        "cod_fcst_icms, alq_icms, vlr_icms, vlr_bc_icms, flg_ind_trib, cod_fcst_pis, alq_pis, "
        "vlr_pis, qtd_base_calc_pis, alq_pis_qtd, vlr_bc_pis, cod_fcst_cofins, alq_cofins, "
        "vlr_cofins, alq_cofins_qtd, qtd_base_calc_cofins, vlr_bc_cofins, vlr_pis_st, "
        "vlr_cofins_st, cnpj_licenca");
    const QString sql =
        QStringLiteral(
            "insert into tab_fmovto_ecf (num_fmovto_ecf, nr_seq_oper_cancelamento, vlr_item, "
            "qtd_item, vlr_cancelado, qtd_cancelado, flg_cupom_cancelado, ") +
        kCopiadas +
        QStringLiteral(
            ") select nextval('seq_fmovto_ecf'), nr_seq_oper, 0, 0, vlr_item, "
            "qtd_item, 'S', ") +
        kCopiadas + QStringLiteral(" from tab_fmovto_ecf where ") + FiltroContribuinte() +
        QStringLiteral(" and cod_festabelecimento = ") + TConexaoServidor::Texto(FEstabelecimento) +
        QStringLiteral(" and chv_cfe = ") + TConexaoServidor::Texto(FChaveCanc) +
        QStringLiteral(" and coalesce(flg_cupom_cancelado, 'N') <> 'S' order by num_fmovto_ecf");
    try {
        const int linhas = FConexaoServidor->ExecutarSQL(sql);
        if (FConexaoServidor->InTransaction())
            FConexaoServidor->CommitTransaction();
        return linhas;
    } catch (const std::exception& e) {
        if (FConexaoServidor->InTransaction())
            FConexaoServidor->RollBackTransaction();
        GravarLog(tlErro, kFalhaConexaoCFe + MensagemExcecao(e), true);
        return 0;
    }
}

void TImportaXmlNfe::LerCancelamentoCFe(const QString& Pasta, const QString& Nome) {
    const QString sufixo = QStringLiteral(" | CFe") + FChaveCanc + QStringLiteral(" | ") + Nome;
    const QString log = QStringLiteral("XML_CFe_Cancelados.txt");
    // A cancellation already applied: its cancelled rows are there.
    if (!FChaveCanc.trimmed().isEmpty() &&
        Existe(QStringLiteral("select chv_cfe from tab_fmovto_ecf where ") + FiltroContribuinte() +
               QStringLiteral(" and cod_festabelecimento = ") +
               TConexaoServidor::Texto(FEstabelecimento) + QStringLiteral(" and chv_cfe = ") +
               TConexaoServidor::Texto(FChaveCanc) +
               QStringLiteral(" and flg_cupom_cancelado = 'S' limit 1"))) {
        GravarLinhaResultado(QStringLiteral("XML JÁ PROCESSADA") + sufixo,
                             MoverParaProcessado(Pasta, Nome), log);
        return;
    }
    try {
        if (GravarCFeCanc() < 1)
            GravarLinhaResultado(QStringLiteral("XML NÃO CADASTRADO NO SISTEMA") + sufixo,
                                 MoverParaCanceladas(Pasta, Nome), log);
        else
            GravarLinhaResultado(QStringLiteral("XML CANCELADA") + sufixo,
                                 MoverParaProcessado(Pasta, Nome), log);
    } catch (const EVorstalException&) {
        GravarLinhaResultado(QStringLiteral("ERRO AO IMPORTAR XML DE CANCELAMENTO") + sufixo,
                             MoverParaCanceladas(Pasta, Nome), log);
    }
}

void TImportaXmlNfe::LerVendaCFe(const QDomDocument& Documento, const QString& Pasta,
                                 const QString& Nome) {
    const QDomElement raiz = Documento.documentElement();
    const QDomElement infCFe = DocumentoXml::Nome(raiz) == QLatin1String("infCFe")
                                   ? raiz
                                   : DocumentoXml::Primeiro(raiz, QStringLiteral("infCFe"));
    const QString chave = infCFe.attribute(QStringLiteral("Id")).mid(3);
    const QString sufixo = QStringLiteral(" | CFe") + chave + QStringLiteral(" | ") + Nome;
    if (CFeCadastrado(chave, FEstabelecimento)) {
        GravarLinhaResultado(QStringLiteral("XML JÁ PROCESSADA") + sufixo,
                             MoverParaProcessado(Pasta, Nome),
                             QStringLiteral("XML_CFe_Processados.txt"));
        return;
    }
    FItensCFe.clear();
    FRecusaLeitura.clear();
    const auto esquecer = qScopeGuard([this] {
        FItensCFe.clear();
        FRecusaLeitura.clear();
    });
    FRecusaLeitura = NumerosDosItensCFe(infCFe);
    // The coupon is its signed infCFe: nothing else of the file is read into it.
    if (FRecusaLeitura.isEmpty())
        PercorrerCFe(infCFe.isNull() ? raiz : infCFe);
    // The walk kept each item as its det ended; a value it could not read refuses the coupon
    // before anything of it is registered, else the coupon is stored whole or not at all.
    QString recusa = FRecusaLeitura;
    if (recusa.isEmpty() && FProcessada && FMovtoECF)
        ValidarItensCFe();
    if (!recusa.isEmpty())
        FProcessada = false;
    else if (!FProcessada && FMovtoECF)
        // An item without the coupon's key (the Id of infCFe) or its number (nCFe).
        recusa = QStringLiteral("CF-e sem chave (Id de <infCFe>) ou sem número (<nCFe>)");
    else if (FProcessada && FItensCFe.empty())
        recusa = QStringLiteral("CF-e sem itens: nenhum elemento <det>");
    else if (FProcessada && FMovtoECF)
        recusa = GravarCupomCFe();
    try {
        if (FProcessada && recusa.isEmpty())
            GravarLinhaResultado(QStringLiteral("XML NF PROCESSADO") + sufixo,
                                 MoverParaProcessado(Pasta, Nome),
                                 QStringLiteral("XML_CFe_Processados.txt"));
        else
            GravarLinhaResultado(
                QStringLiteral("XML CFe NÃO IMPORTADO") + sufixo +
                    (recusa.isEmpty() ? QString() : QStringLiteral(" --> ") + recusa),
                MoverParaNaoImportados(Pasta, Nome), QStringLiteral("XML_CFe_Nao_Importado.txt"));
    } catch (const EVorstalException&) {
        GravarLinhaResultado(
            QStringLiteral("ERRO AO MOVER XML|") + sufixo.mid(2),
            QDir(Pasta).filePath(QStringLiteral("NaoImportados")) + QLatin1Char('/'),
            QStringLiteral("XML_CFe_Nao_Importado.txt"));
    }
}

bool TImportaXmlNfe::LerXMLCfe(const QString& Arquivo) {
    const QFileInfo info(Arquivo);
    struct TLiberarCFe {
        TImportaXmlNfe& i;
        ~TLiberarCFe() { i.FMovtoECF.reset(); }
    } liberar{*this};
    const QDomDocument documento = DocumentoXml::Abrir(Arquivo);
    FProcessada = true;
    FNum_fab_ecf.clear();
    FNomeProduto.clear();
    FArquivoCFe = info.fileName();
    const QDomElement raiz = documento.documentElement();
    const QDomElement infCFe = DocumentoXml::Nome(raiz) == QLatin1String("infCFe")
                                   ? raiz
                                   : DocumentoXml::Primeiro(raiz, QStringLiteral("infCFe"));
    FEstabelecimento = DocumentoXml::Texto(DocumentoXml::Filho(
        DocumentoXml::Filho(infCFe, QStringLiteral("emit")), QStringLiteral("CNPJ")));
    if (!FNfeCancelada) {
        LerVendaCFe(documento, info.path(), info.fileName());
        return true;
    }
    // The cancelled coupon is named by chCanc; an older file without it names it by its Id.
    const QString cancelada = infCFe.attribute(QStringLiteral("chCanc"));
    FChaveCanc = cancelada.isEmpty() ? infCFe.attribute(QStringLiteral("Id")).mid(3)
                 : cancelada.startsWith(QLatin1String("CFe")) ? cancelada.mid(3)
                                                              : cancelada;
    FNCupomCanc = DocumentoXml::Texto(DocumentoXml::Filho(
        DocumentoXml::Filho(infCFe, QStringLiteral("ide")), QStringLiteral("nCFe")));
    LerCancelamentoCFe(info.path(), info.fileName());
    return true;
}
