#include "U_ProcessamentoPadrao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "U_CadastroPadraoSuporte.h"
#include "U_ClasseNegocio.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_FiltroEnter.h"
#include "U_VorstalException.h"

void TF_ProcessamentoPadrao::TLiberarObjeto::operator()(TClasseBasica* objeto) const {
    if (auto* negocio = qobject_cast<TClasseNegocio*>(objeto))
        negocio->Liberar();
    delete objeto;
}

TF_ProcessamentoPadrao::TF_ProcessamentoPadrao(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("F_ProcessamentoPadrao"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    cdsDados_ = new TClientDataSet(this);
    cdsDados_->setObjectName(QStringLiteral("CDS_Dados"));
    dsDados_ = new TDataSource(this);
    dsDados_->setObjectName(QStringLiteral("DS_Dados"));
    dsDados_->SetDataSet(cdsDados_);
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QWidget(this);
    titulo->setObjectName(QStringLiteral("RzPanel1"));
    auto* lt = new QHBoxLayout(titulo);
    // One line of text, no taller: the windows under it fit a 768-pixel screen.
    lt->setContentsMargins(0, 0, 0, 0);
    lTituloForm_ = new QLabel(QStringLiteral("Módulo de Processamento Padrão"), titulo);
    lTituloForm_->setObjectName(QStringLiteral("L_TituloForm"));
    lTituloForm_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lt->addWidget(lTituloForm_);
    raiz->addWidget(titulo);
    // Takes the height left only while no part of the window stretches to take it.
    raiz->addStretch();
    filtroEnter_ = new TFiltroEnter(this);
}

TF_ProcessamentoPadrao::~TF_ProcessamentoPadrao() {
    delete filtroEnter_;
}

void TF_ProcessamentoPadrao::ConfigurarFormulario() {
    FClasseObjeto = nullptr;
    FTituloFormulario = QStringLiteral("Módulo de Processamento Padrão");
}

void TF_ProcessamentoPadrao::FormCreate() {
    ConfigurarFormulario();
    FConexaoServidor = DM_Dados != nullptr ? DM_Dados->ConexaoServidor() : nullptr;
    if (FClasseObjeto != nullptr) {
        TClasseBasica* objeto = nullptr;
        if (FClasseObjeto->inherits(&TClasseNegocio::staticMetaObject)) {
            objeto = TClasseNegocio::Criar(FClasseObjeto, FConexaoServidor);
        } else {
            QObject* o = FClasseObjeto->newInstance(Q_ARG(TConexaoServidor*, FConexaoServidor));
            objeto = qobject_cast<TClasseBasica*>(o);
            if (objeto == nullptr)
                delete o;
        }
        if (objeto == nullptr)
            throw EVorstalError(
                QStringLiteral("Atenção Programador: a classe \"%1\" não pode ser criada com a "
                               "conexão.")
                    .arg(QString::fromLatin1(FClasseObjeto->className())));
        FObjetoNegocio.reset(objeto);
    }
    setWindowTitle(FTituloFormulario);
    lTituloForm_->setText(FTituloFormulario);
    CadastroPadraoSuporte::AlertaAjusteData(FConexaoServidor, 1800000);
}

void TF_ProcessamentoPadrao::AbrirAjudaOnline() {
    CadastroPadraoSuporte::AbrirAjudaOnline(FHelpContext);
}
