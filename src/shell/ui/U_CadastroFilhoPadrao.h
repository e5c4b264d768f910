#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "U_ClasseNegocioFilho.h"
#include "U_TiposPersistencia.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TClientDataSet;
class TConexaoServidor;
class TDataSource;
class TFiltroEnter;
class TListaFilhos;
class TF_CadastroFilhoPadrao;

// Class reference of child-row editors: the meta-object of a TF_CadastroFilhoPadrao subclass
// with a Q_INVOKABLE constructor (QWidget* owner, TConexaoServidor*, TClasseNegocio* ObjetoPai).
using TClasseFormFilho = const QMetaObject*;

// The modal editor of one child row of a parent business object. It edits the current row of
// the child list's control dataset in place, checks it with a working child object and posts
// it; nothing reaches the database until the parent is saved. A subclass names its child class,
// title and help key in ConfigurarFormulario, places its editors (bound to DS_Dados through a
// published DataField) on P_Dados, and prepares the row in AcertarChaveObjetoFilho.
//
// Created in two steps: construct, then Inicializar (ConfigurarFormulario, the working child
// object, ConfigurarObjetoNegocio); Criar does both. The caller then sets TipoOperacao,
// DataSetFilho (and ListaFilhos for an inclusion) and runs exec().
class TF_CadastroFilhoPadrao : public QDialog {
    Q_OBJECT
  public:
    TF_CadastroFilhoPadrao(QWidget* owner, TConexaoServidor* ConexaoServidor,
                           TClasseNegocio* ObjetoPai);
    ~TF_CadastroFilhoPadrao() override;

    // Constructs an editor of the class and runs Inicializar. Raises EVorstalError when the
    // class has no (QWidget*, TConexaoServidor*, TClasseNegocio*) constructor.
    static TF_CadastroFilhoPadrao* Criar(TClasseFormFilho Classe, QWidget* owner,
                                         TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai);
    template <class T>
    static T* Criar(QWidget* owner, TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai) {
        T* f = new T(owner, ConexaoServidor, ObjetoPai);
        try {
            f->Inicializar();
        } catch (...) {
            delete f;
            throw;
        }
        return f;
    }
    // ConfigurarFormulario, the working child object, ConfigurarObjetoNegocio.
    void Inicializar();

    // --- Properties ---
    TConexaoServidor* ConexaoServidor() const { return FConexaoServidor; }
    QString TituloFormulario() const { return FTituloFormulario; }
    // Stores the title; caption := title, L_TituloForm := title + " (" + operation + ")".
    void SetTituloFormulario(const QString& Valor);
    TClasseObjetoFilho ClasseObjeto() const { return FClasseObjeto; }
    TClasseNegocio* ObjetoNegocioPai() const { return FObjetoNegocioPai; }
    TClasseNegocioFilho* ObjetoNegocioFilho() const { return FObjetoNegocioFilho.get(); }
    TTipoOperacao TipoOperacao() const { return FTipoOperacao; }
    void SetTipoOperacao(TTipoOperacao v) { FTipoOperacao = v; }
    QString NomeCampoAutoInc() const { return FNomeCampoAutoInc; }
    void SetNomeCampoAutoInc(const QString& v) { FNomeCampoAutoInc = v; }
    QString ListaCamposPK() const { return FListaCamposPK; }
    void SetListaCamposPK(const QString& v) { FListaCamposPK = v; }
    TListaFilhos* ListaFilhos() const { return FListaFilhos; }
    void SetListaFilhos(TListaFilhos* v) { FListaFilhos = v; }
    TClientDataSet* DataSetFilho() const { return FDataSetFilho; }
    // The image index shown by I_Status (the row's FLG_IMG_STATUS_MANUTENCAO), -1 before showing.
    int IndiceStatus() const { return indiceStatus_; }

    // --- Components ---
    TDataSource* DS_Dados() const { return dsDados_; }
    QLabel* L_TituloForm() const { return lTituloForm_; }
    QLabel* I_Status() const { return iStatus_; }
    QPushButton* BB_Confirmar() const { return bbConfirmar_; }
    QPushButton* BB_Fechar() const { return bbFechar_; }
    QPushButton* BB_Ajuda() const { return bbAjuda_; }
    QGroupBox* G_Opcoes() const { return gOpcoes_; }
    QCheckBox* CB_AutoIncluir() const { return cbAutoIncluir_; }
    QTabWidget* PC_Dados() const { return pcDados_; }
    QWidget* TS_DadosPrincipais() const { return tsDadosPrincipais_; }
    QWidget* P_Dados() const { return pDados_; }

    // --- Virtual operations, in their order ---
    virtual void ConfigurarFormulario();
    virtual void SetDataSetFilho(TClientDataSet* Valor);
    virtual void ValidarFilho();
    virtual void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) = 0;
    virtual void ConfigurarObjetoNegocio() {}
    virtual void BloquearCamposChave();
    virtual QVariant LerPropriedadeComponente(const QString& NomePropriedade, QObject* Componente);

    // --- Other operations ---
    void HabilitarCampos(const QString& Campos, bool Habilitar, bool Limpar);

    // --- Event handlers ---
    void FormShow();
    virtual void BB_ConfirmarClick();
    virtual void BB_FecharClick();
    virtual void BB_AjudaClick();

    // The row differs from the one shown when the editor opened, or an editor holds a text its
    // field could not read.
    bool HaDadosDigitados() const;

    // Cancels the row's pending insert or edit and closes, asking nothing.
    void Descartar();

  public slots:
    // Closing in any way cancels the row's pending insert or edit, once the user agreed to throw
    // away what was typed. Escape while a list pops up over the editor closes the list alone.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

    TConexaoServidor* FConexaoServidor;
    QString FTituloFormulario;
    TClasseObjetoFilho FClasseObjeto = nullptr;
    TClasseNegocio* FObjetoNegocioPai;
    TNegocioPtr<TClasseNegocioFilho> FObjetoNegocioFilho;
    TTipoOperacao FTipoOperacao = toBrowser;
    QString FNomeCampoAutoInc;
    QString FListaCamposPK;
    TListaFilhos* FListaFilhos = nullptr;
    TClientDataSet* FDataSetFilho = nullptr;
    QString FHelpContext;

  private:
    void MontarTela();
    void MostrarStatus();
    void GuardarLinhaMostrada();

    int indiceStatus_ = -1;
    QVariantList linhaMostrada_;  // the row as the editor showed it
    TDataSource* dsDados_ = nullptr;
    TFiltroEnter* filtroEnter_ = nullptr;
    QLabel* lTituloForm_ = nullptr;
    QLabel* iStatus_ = nullptr;
    QPushButton* bbConfirmar_ = nullptr;
    QPushButton* bbFechar_ = nullptr;
    QPushButton* bbAjuda_ = nullptr;
    QGroupBox* gOpcoes_ = nullptr;
    QCheckBox* cbAutoIncluir_ = nullptr;
    QTabWidget* pcDados_ = nullptr;
    QWidget* tsDadosPrincipais_ = nullptr;
    QWidget* pDados_ = nullptr;
};
