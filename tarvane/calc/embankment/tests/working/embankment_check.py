#!/usr/bin/env python3
"""Embankment figures worked out again from the written method, apart from the program: geometry and
stress increments (Flamant's solution integrated numerically over the cross-section with mpmath), the
six safety factors, the layered pressuremeter settlement, the oedometric sub-layers, the primary
settlement and the explicit consolidation with secondary settlement.

    python3 embankment_check.py bearing | pressio | oedometric
"""
import math
import sys
from mpmath import mp, quad, mpf
mp.dps = 30

def ratio(t, v):
    if t == 0: return 2.0
    if t == 1: return 1.5
    if t == 2: return 3.0
    if t == 3: return 1.0/math.tan(v*math.pi/180.0) if v != 0 else 0.0
    if t == 4: return 100.0/v if v != 0 else 0.0
    return 0.0

class Emb:
    def __init__(self, **k):
        self.b=0; self.l=0; self.H=0; self.g=0; self.D=0; self.hc=0
        self.sur=0; self.bsur=False; self.Hq=0; self.bpre=False
        self.Hp=0; self.gp=0; self.wb=[0,0,0,0]; self.hb=[0,0]
        self.inf=True; self.sym=True; self.berm=False
        self.slopes=[(0,0)]*8
        self.__dict__.update(k)
    def slope(self,k): return self.slopes[0] if self.sym else self.slopes[k]
    def r(self,k):
        v,t=self.slope(k)
        return ratio(t,v)
    def hL(self): return self.hb[0] if self.berm else 0.0
    def hR(self): return (self.hb[0] if self.sym else self.hb[1]) if self.berm else 0.0
    def w(self,s): return (self.wb[0] if self.sym else self.wb[s]) if self.berm else 0.0
    def base_width(self):
        H,hL,hR=self.H,self.hL(),self.hR()
        return self.b+abs(H-hL)*self.r(0)+self.w(0)+abs(hL)*self.r(4)+abs(H-hR)*self.r(1)+self.w(1)+abs(hR)*self.r(5)
    def base_length(self):
        H=self.H
        L=lambda h: self.l+abs(H-h)*self.r(2)+self.w(2)+abs(h)*self.r(6)+abs(H-h)*self.r(3)+self.w(3)+abs(h)*self.r(7)
        return max(L(self.hR()),L(self.hL()))
    def run(self,piece):
        H,hL,hR=self.H,self.hL(),self.hR()
        table={0:(0,H-hL),1:(1,H-hR),2:(2,H-hL),3:(2,H-hR),4:(3,H-hL),5:(3,H-hR),6:(4,hL),7:(5,hR),8:(6,hL),9:(6,hR),10:(7,hL),11:(7,hR),12:(0,self.Hq),13:(1,self.Hq),14:(2,self.Hq),15:(3,self.Hq)}
        s,h=table.get(piece,table[0])
        return abs(h)*self.r(s)
    def bermw(self,side):
        if not self.berm: return 0.0
        if self.sym or side<0 or side>3: return self.wb[0]
        return self.wb[side]
    # cross-section profile (x, load kPa) of the fill, for the plane case
    def xs(self):
        b,H=self.b,self.H; hL,hR=self.hL(),self.hR()
        cL,cR=-b/2,b/2
        x1L=cL-abs(H-hL)*self.r(0); x1R=cR+abs(H-hR)*self.r(1)
        x2L=x1L-self.w(0); x2R=x1R+self.w(1)
        x3L=x2L-abs(hL)*self.r(4); x3R=x2R+abs(hR)*self.r(5)
        return cL,cR,x1L,x1R,x2L,x2R,x3L,x3R

def polyline(pts):
    def f(X):
        if X<pts[0][0] or X>pts[-1][0]: return 0
        for (a,fa),(c,fc) in zip(pts,pts[1:]):
            if a<=X<=c:
                return fa if c==a else fa+(fc-fa)*(X-a)/(c-a)
        return 0
    return f

def flamant(load, a, c, breaks, x, z):
    # vertical stress of a strip load p(X) on [a, c]: int 2 p z^3 / (pi ((x-X)^2+z^2)^2) dX
    z=mpf(z); x=mpf(x)
    pts=sorted(set([a,c]+[p for p in breaks if a<p<c]+([float(x)] if a<float(x)<c else [])))
    return float(quad(lambda X: load(float(X))*2*z**3/(mp.pi*((x-X)**2+z**2)**2), pts))

def plane_increment(e, x, zdepth):
    """(fill+purge, preload, surcharge) increments under an infinite embankment at depth zdepth"""
    zp=max(zdepth-e.Hp-e.D, 0.0001)
    cL,cR,x1L,x1R,x2L,x2R,x3L,x3R=e.xs()
    g=e.g; H=e.H; hL,hR=e.hL(),e.hR()
    fill=polyline([(x3L,0),(x2L,g*hL),(x1L,g*hL),(cL,g*H),(cR,g*H),(x1R,g*hR),(x2R,g*hR),(x3R,0)])
    br=[x3L,x2L,x1L,cL,cR,x1R,x2R,x3R]
    s=flamant(fill,x3L,x3R,br,x,zp)+flamant(lambda X:e.Hp*e.gp,x3L,x3R,[],x,zp)
    pre=0.0; sur=0.0
    if e.bsur: sur=flamant(lambda X:e.sur,cL,cR,[],x,zp)
    if e.bpre:
        xq1=cL+abs(e.Hq)*e.r(0); xq2=cR-abs(e.Hq)*e.r(1)
        cap=polyline([(cL,0),(xq1,g*e.Hq),(xq2,g*e.Hq),(cR,0)])
        pre=flamant(cap,cL,cR,[xq1,xq2],x,zp)
    return s,pre,sur


def bearing():
    e=Emb(b=12.0,l=5.0,H=4.0,g=19.5,D=0.8,Hp=0.6,gp=17.0,bsur=True,sur=12.0,hc=7.5,
          inf=False,sym=False,berm=True,hb=[1.5,2.5],wb=[2.0,1.0,0.5,1.5],
          slopes=[(0,1),(35.0,3),(0,2),(20.0,4),(0,2),(0,0),(0,1),(26.565,3)])
    B=e.base_width(); Lb=e.base_length()
    print("B",repr(B),"Lb",repr(Lb))
    b,l,D=e.b,e.l,e.D
    bottom=(B+b)/2+D; dim=B
    if B+b>Lb+l:
        dim=Lb; bottom=(Lb+l)/2+D
    print("dim",repr(dim),"bottom",repr(bottom))
    pts=[(0.0,0.25),(1.0,0.32),(2.5,0.41),(5.0,0.38),(8.0,0.74),(12.0,1.05),(16.0,1.6),(22.0,2.3)]
    def logat(z):
        for (za,va),(zb,vb) in zip(pts,pts[1:]):
            if za<=z<=zb:
                la,lb=math.log10(va),math.log10(vb)
                return la+(lb-la)*(z-za)/(zb-za)
    zs=[D]+[p[0] for p in pts if D<p[0]<bottom]+[bottom]
    s=sum((zs[i+1]-zs[i])*(logat(zs[i])+logat(zs[i+1]))/2 for i in range(len(zs)-1))
    mean=s/(bottom-D)
    Pl=10**mean
    print("Pl",repr(Pl))
    Hmax=max(e.H,e.hb[0],e.hb[1])
    q=e.gp*e.Hp+e.g*Hmax+e.sur
    print("q",repr(q))
    Bp,bp=B,b
    if not e.inf and B>Lb: Bp,bp=Lb,l
    print("b',B'",bp,Bp)
    P=Pl*1000
    cassan=Pl*0.8*1000/q
    menard=Pl*0.8*1000/((bp/Bp+1)*q*0.5)
    terz=P**0.75*0.67*(math.pi+2)/q
    wL=e.run(6)+e.bermw(0)+e.run(0); wR=e.run(7)+e.bermw(1)+e.run(1)
    t=max(e.H/wL,e.H/wR)
    a1=1/(t*e.hc); a2=2/(t*e.hc)
    print("wL wR t a1 a2",wL,wR,t,a1,a2)
    cm=P**0.75*0.67*((math.pi+1)/e.H+a1)/e.g
    sil=P**0.75*0.67*((math.pi+1)/e.H+a2)/e.g
    Nc=4.44+0.47*(0.5*bp+0.5*Bp)/e.hc
    ms=P**0.75*0.67/(e.g*e.H)*max(math.pi+2,Nc)
    print("Nc",Nc)
    for n,v in [("cassan",cassan),("menard",menard),("terzaghi",terz),("cassanmodif",cm),("silvestri",sil),("ms",ms)]:
        print(n,repr(v))


def pressio():
    e=Emb(b=8.0,H=3.0,g=20.0,D=1.0,Hp=0.5,gp=19.0,bsur=True,sur=15.0,bpre=True,Hq=1.0,slopes=[(0,1)]+[(0,0)]*7)
    gs=17.0
    sigma0=gs*e.Hp+gs*e.D
    pts=[(0.0,0.08,5.0,0.5),(3.0,0.096,7.0,0.5),(6.0,0.128,9.0,0.33),(12.0,0.2,14.0,0.33),(40.0,0.48,25.0,0.5)]
    def at(z,col):
        if z>pts[-1][0]: return -1
        if z<=pts[0][0]: return pts[0][col]
        for a,c in zip(pts,pts[1:]):
            if a[0]<=z<=c[0]:
                return a[col]+(c[col]-a[col])*(z-a[0])/(c[0]-a[0])
    B=e.base_width(); print("B",B)
    bottom=(B+e.b)/2+e.D
    zs=[e.D]+[p[0] for p in pts if e.D<p[0]<bottom]+[bottom]
    def lg(z):
        # log10 first, then the interpolation between points
        for a,c in zip(pts,pts[1:]):
            if a[0]<=z<=c[0]:
                la,lc=math.log10(a[1]),math.log10(c[1])
                return la+(lc-la)*(z-a[0])/(c[0]-a[0])
    Pl=10**(sum((zs[i+1]-zs[i])*(lg(zs[i])+lg(zs[i+1]))/2 for i in range(len(zs)-1))/(bottom-e.D))
    print("Pl eq",Pl, "sigma0",sigma0)
    def menard_fs(q):  # infinite: b'=b, B'=B
        return Pl*0.8*1000/((e.b/B+1)*q*0.5)
    def punching(x):
        s,pre,sur=plane_increment(e,x,e.D+e.Hp)
        q=s+sur-sigma0
        fs=menard_fs(q)
        return max(1.0,2*fs/(3*(fs-1))), s, sur, fs
    end=9.5; n=4; top=e.D+e.Hp; dz=(end-top)/n
    k=2.5
    def L(v,pl):
        r=v/(pl*1000)
        if r>=0.6: return 1.0
        if r>=0.26: return (1.5*v-0.26*pl*1000)/v
        return 0.5
    for corr in (0,1):
      print("=== correction",corr)
      for x in (0.0,7.0):
        c,s0,sur0,fs=punching(x)
        print(" point x",x,"load-level ds",s0,"sur",sur0,"Fs",fs,"punching",c)
        tot=[0,0,0]; rel=[0,0,0]
        for m in range(n):
            zm=(2*m+1)*0.5*dz+top
            Em,pl,al=at(zm,2),at(zm,1),at(zm,3)
            ds,pp,ps=plane_increment(e,x,zm)
            mA,mP,mS=min(sigma0,ds),min(sigma0,ds+pp),min(sigma0,ds+ps)
            nA,nP,nS=max(0,ds-sigma0),max(0,ds-sigma0+pp),max(0,ds-sigma0+ps)
            if corr==1:
                cl=[L(nA,pl),L(nP,pl),L(nS,pl)]; cr=[L(mA,pl),L(mP,pl),L(mS,pl)]
            else:
                cl=[1.2*c]*3; cr=[1.2*c]*3
            lo=[cl[i]*100*dz*v*al/(Em*1000) for i,v in enumerate([nA,nP,nS])]
            re=[cr[i]*100*dz*v*al/(k*Em*1000) for i,v in enumerate([mA,mP,mS])]
            print("  layer",m,"z",zm,"ds",repr(ds),"pre",repr(ds+pp),"sur",repr(ds+ps),"load",[repr(v) for v in lo],"reload",[repr(v) for v in re])
            for i in range(3): tot[i]+=lo[i]; rel[i]+=re[i]
        print("  loading",[repr(v) for v in tot]); print("  reloading",[repr(v) for v in rel]); print("  total",[repr(tot[i]+rel[i]) for i in range(3)])


GW=10.0
YEAR=31622400.0
DAY=86400.0
def rnd(x,n): p=10**n; return math.floor(x*p+0.5)/p

# layers: name,h,gamma,drains,nc,cc,cs,e0,cv,ca,option,value,dref,kauto,k
def scenario(layers,water,zw,subdrain,e,count,dt,points,times,targets,startdeg=None,starttime=None,verbose=True):
    start=e.D+e.Hp
    def build():
        comp=sum(L[1] for L in layers if not L[3])
        dzT=(comp-start)/count
        sv=0.0; sve=0.0; z=0.0; dp=0.0; ocr=0.0; top0=0.0
        nodes=[]; wt=-1
        for k,L in enumerate(layers):
            name,h,g,drains,nc,cc,cs,e0,cv,ca,opt,val,dref,kauto,kk=L
            top=top0; bottom_layer=top0+h; first=True
            def sp(sve):
                if nc: return sve
                return {0:val,1:sve+dp,2:ocr*sve}.get(opt,sve)
            while True:
                bottom=bottom_layer
                if first and not nc and opt!=0:
                    sref=sv+g*dref
                    if water and zw<=top+dref: sref-=GW*(top+dref-zw)
                    if opt==1: dp=max(0.0,val)
                    elif opt==2: ocr=val/sref
                first=False
                if bottom<=start:
                    sv+=g*(bottom-top); sve=sv-GW*(bottom-zw) if (water and zw<bottom) else sv; break
                if start>=top:
                    sv+=g*(start-top); top=start; sve=sv-GW*(start-zw) if (water and zw<=start) else sv
                if drains:
                    nodes.append(dict(z=top,s0=sve,sp=sve,k=k,dr=True))
                    sv+=g*(bottom-top); sve=sv-GW*(bottom-zw) if (water and zw<=bottom) else sv; break
                cut=water and top<zw<bottom
                if cut: bottom=zw
                m=max(2,int(math.trunc((bottom-top)/dzT))+1); dz=(bottom-top)/m; z=top
                for j in range(m):
                    d=rnd(z,3)
                    if wt==-1 and d>=zw: wt=len(nodes)
                    nodes.append(dict(z=d,s0=sve,sp=sp(sve),k=k,dr=False))
                    z+=dz; sv+=g*dz; sve=sv-GW*(z-zw) if (water and z>=zw) else sv
                if not cut: break
                top=bottom
            top0=bottom_layer
        Lk=layers[-1]
        spl=sve if Lk[4] else {0:Lk[11],1:sve+dp,2:ocr*sve}.get(Lk[10],sve)
        nodes.append(dict(z=z,s0=sve,sp=spl,k=len(layers)-1,dr=subdrain))
        return nodes,wt
    
    nodes,wt=build()
    H=nodes[-1]['z']-nodes[0]['z']
    if verbose:
        print("nodes",len(nodes),"wt",wt,"H",H)
        for i,n in enumerate(nodes): print(i,n)
    
    def compress(n1,n2,d1,d2,nc,cc,cs,e0):
        g=(d1+d2)/2; h=(n1['s0']+n2['s0'])/2; o=(n1['sp']+n2['sp'])/2; dz=n2['z']-n1['z']
        def oc(g,h,o):
            return cc*math.log10((g+h)/o)+cs*math.log10(o/h) if g+h>o else cs*math.log10(1+g/h)
        if nc or abs(h-o)<0.001:
            de=cc*math.log10(1+g/h); return de*dz/(1+e0),de
        if n1['sp']>=n1['s0'] and n2['sp']>=n2['s0']:
            de=oc(g,h,o); return de*dz/(1+e0),de
        if n1['sp']>n1['s0'] and n2['s0']>n2['sp']:
            # crossing of the two straight lines
            f1=n1['sp']-n1['s0']; f2=n2['sp']-n2['s0']; t=f1/(f1-f2)
            zs=n1['z']+t*dz; ss=n1['s0']+t*(n2['s0']-n1['s0']); ds=d1+t*(d2-d1)
            de=oc((d1+ds)/2,(n1['s0']+ss)/2,(n1['sp']+ss)/2); return de*(zs-n1['z'])/(1+e0),de
        return 0.0,0.0
    
    q0=plane_increment(e,0.0,0.0)[0]; qp=q0/100
    print("q0",repr(q0))
    res={}
    for p,(x,y) in enumerate(points):
        inc=[]
        for n in nodes:
            s,pre,sur=plane_increment(e,x,n['z'])
            inc.append((s,s+pre,s+sur))
        prim=[0,0,0]; dE=[]; sint=[]
        for i in range(len(nodes)):
            if i==len(nodes)-1: dE.append((0,0,0)); sint.append((0,0,0)); continue
            L=layers[nodes[i]['k']]
            cc,cs=(0,0) if L[3] else (L[5],L[6])
            row=[]; srow=[]
            for l in range(3):
                s,de=compress(nodes[i],nodes[i+1],inc[i][l],inc[i+1][l],L[4],cc,cs,L[7]); prim[l]+=s; row.append(de); srow.append(s)
            dE.append(tuple(row)); sint.append(tuple(srow))
        if verbose: print("point",p,"primary",[repr(v) for v in prim])
        res[p]=(inc,dE,prim,sint)
    
    # ---- consolidation, one point at a time
    inst=[0.0]
    Tend=max([YEAR]+times)
    while inst[-1]<Tend: inst.append(inst[-1]+dt)
    if verbose: print("instants",len(inst),inst[-1]/DAY)
    def cv(i): return layers[nodes[i]['k']][8]
    def perm(i,p,l):
        L=layers[nodes[i]['k']]
        if not L[13]: return L[14]
        inc,dE,_,_=res[p]
        return L[8]*GW*dE[i][l]/((1+L[7])*inc[i][l])
    N=len(nodes)
    out=[]
    for p in range(len(points)):
        inc,dE,prim,sint=res[p]
        # the closing node above an impervious base starts loaded like the soil above it
        u=[[0.0 if nodes[i]['dr'] else inc[i][l]/qp for l in range(3)] for i in range(N)]
        U=[[0.0]*len(inst) for l in range(3)]
        ttarget=[[0.0]*len(targets) for l in range(3)]
        ts=[0.0]*3
        Uat=[[0.0]*len(times) for l in range(3)]
        sec_at=[[0.0]*len(times) for l in range(3)]
        sec_inst=[[0.0]*len(inst) for l in range(3)]
        cursor=0
        for g in range(1,len(inst)):
            t0,t1=inst[g-1],inst[g]; h=t1-t0
            # every result time inside (t0, t1] is sampled at this instant
            samps=[j for j in range(len(times)) if t0<times[j]<=t1]
            for i in range(0,wt+1):
                u[i]=[0.0,0.0,0.0]
            # first step: a draining node at or below the water table holds half its load
            if g==1:
                for i in range(wt,N):
                    if i==wt or nodes[i]['dr']: u[i]=[0.5*inc[i][l]/qp for l in range(3)]
            new=[[0.0]*3 for i in range(N)]
            sds=[0.0]*3; su=[0.0]*3
            for i in range(1,N-1):
                for l in range(3):
                    d=inc[i][l]/qp
                    if nodes[i]['dr']: nv=0.0
                    else:
                        dzz=nodes[i]['z']-nodes[i-1]['z']
                        a=(cv(i)*h/H**2)/(dzz/H)**2
                        if nodes[i+1]['k']==nodes[i]['k'] or nodes[i+1]['dr']:
                            nv=u[i][l]+a*(u[i+1][l]+u[i-1][l]-2*u[i][l])
                        else:
                            ka=perm(i,p,l); kb=perm(i+1,p,l); R=kb/ka; A=cv(i)/cv(i+1)
                            nv=u[i][l]+a*(R+1)/(R*A+1)*(2*kb/(ka+kb)*u[i+1][l]+2*ka/(ka+kb)*u[i-1][l]-2*u[i][l])
                    new[i][l]=nv; sds[l]+=d; su[l]+=nv
            i=N-1
            for l in range(3):
                d=inc[i][l]/qp
                if nodes[i]['dr']: nv=0.0
                else:
                    dzz=nodes[i]['z']-nodes[i-1]['z']; a=(cv(i)*h/H**2)/(dzz/H)**2
                    nv=u[i][l]+a*(2*u[i-1][l]-2*u[i][l])
                new[i][l]=nv; sds[l]+=d; su[l]+=nv
            u=new
            for l in range(3):
                # the degree of the settlement: each interval settles by its own degree (within 0 and
                # 1), the nodes down to the water table and those that drain holding no excess pressure
                tot=0.0; done=0.0
                for i in range(N-1):
                    if sint[i][l]==0: continue
                    ex=lambda k: 0.0 if (k<=wt or nodes[k]['dr']) else u[k][l]
                    load=(inc[i][l]+inc[i+1][l])/qp
                    deg=1-(ex(i)+ex(i+1))/load if load!=0 else 1.0
                    tot+=sint[i][l]; done+=sint[i][l]*min(1.0,max(0.0,deg))
                if tot!=0: U[l][g]=rnd(done/tot,10)
                else: U[l][g]=rnd(1-su[l]/sds[l],10) if sds[l]!=0 else 1.0
            for k,(V,kind) in enumerate(targets):
                for l in range(3):
                    a,b=U[l][g-1],U[l][g]
                    if kind!=0:
                        if a<V/100<=b: ttarget[l][k]=t0+(t0-t1)*(V/100-a)/(a-b)
                    else:
                        Ra=(1-a)*prim[l]*100; Rb=(1-b)*prim[l]*100
                        if Ra>V>=Rb: ttarget[l][k]=t0+(t0-t1)*(V-Ra)/(Ra-Rb)
            for l in range(3):
                a,b=U[l][g-1],U[l][g]
                if starttime is not None: ts[l]=starttime
                elif a<startdeg<=b: ts[l]=t1+(t0-t1)*(startdeg-b)/(a-b)
            for samp in samps:
                for l in range(3):
                    Uat[l][samp]=U[l][g]+(U[l][g-1]-U[l][g])*(times[samp]-t1)/(t0-t1)
            def ca_of(i):
                L=layers[nodes[i-1]['k']]
                return 0.0 if L[3] else L[9]   # a draining layer does not creep
            def active(Ulg,t):
                return (starttime<=t) if starttime is not None else (Ulg>=startdeg)
            for l in range(3):
                if active(U[l][g],t1):
                    for i in range(1,N):
                        dzz=nodes[i]['z']-nodes[i-1]['z']
                        sec_inst[l][g]+=math.log10(t1/ts[l])*dzz*ca_of(i)
            for samp in samps:
                for l in range(3):
                    if active(Uat[l][samp],times[samp]):
                        for i in range(1,N):
                            dzz=nodes[i]['z']-nodes[i-1]['z']
                            sec_at[l][samp]+=math.log10(times[samp]/ts[l])*dzz*ca_of(i)
        out.append(dict(prim=prim,U=U,Uat=Uat,tt=ttarget,ts=ts,sec_at=sec_at,sec_inst=sec_inst))
        if not verbose: continue
        print("point",p)
        for l in range(3):
            print("  L",l,"U1..3",[repr(v) for v in U[l][1:4]],"U10",repr(U[l][10]),"Ulast",repr(U[l][-1]))
            print("     Uat",[repr(v) for v in Uat[l]],"targets",[repr(v) for v in ttarget[l]],"ts",repr(ts[l]))
            print("     sec_at",[repr(v) for v in sec_at[l]],"sec last",repr(sec_inst[l][-1]))
    
    return nodes,out


def oedometric():
    layers=[("Argile molle",3.0,17.0,False,True,0.45,0.06,1.3,3e-8,0.012,0,0.0,0.0,False,1e-9),
            ("Argile raide",2.5,18.5,False,False,0.25,0.04,0.9,8e-8,0.005,2,80.0,1.0,True,0.0)]
    e=Emb(b=10.0,H=2.5,g=20.0,D=0.5,bsur=True,sur=10.0,bpre=True,Hq=0.5,slopes=[(0,0)]*8)
    scenario(layers,True,1.0,False,e,10,5*DAY,[(0.0,0.0),(6.0,0.0)],[30*DAY,0.5*YEAR],[(40.0,1),(18.0,0)],startdeg=0.45)


if __name__ == "__main__":
    {"bearing": bearing, "pressio": pressio, "oedometric": oedometric}[sys.argv[1] if len(sys.argv) > 1 else "bearing"]()
